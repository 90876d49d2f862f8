import QtQuick
import Cantiva

// Every annotation of the active song in stored order, each with its delete button. The list is
// as tall as all its entries, but only the entries near the page's window exist: a list view the
// height of the window slides along inside it as the page scrolls.
Panel {
    id: panel
    objectName: "panel-annotation-list"

    property bool narrow: false
    property Flickable page: null

    title: "标注与备注列表"
    stops: Theme.annotationListStops

    EmptyText {
        objectName: "empty"
        width: panel.contentWidth
        visible: !EditorController.hasAnnotations
        text: "暂无标注或备注"
    }

    Item {
        id: listArea
        objectName: "annotation-list"
        width: panel.contentWidth
        height: entries.contentHeight
        visible: EditorController.hasAnnotations

        // The list's top in page coordinates; reading every ancestor's y keeps it current when
        // anything above the list changes height.
        readonly property real topInPage: {
            let top = 0;
            for (let item = listArea; item && panel.page && item !== panel.page.contentItem; item = item.parent)
                top += item.y;
            return top;
        }
        readonly property real windowHeight: panel.page ? panel.page.height : height
        readonly property real windowTop: panel.page ? panel.page.contentY - topInPage : 0

        ListView {
            id: entries
            objectName: "annotation-list-view"
            width: listArea.width
            height: Math.min(listArea.height, listArea.windowHeight)
            y: Math.max(0, Math.min(listArea.windowTop, listArea.height - height))
            interactive: false
            // No current entry: the view would keep its delegate alive wherever it is.
            currentIndex: -1
            onCurrentIndexChanged: if (currentIndex !== -1) currentIndex = -1
            spacing: 10
            model: EditorController.annotations
            // The list's content stays in step with its place on the page, also when the view
            // moves it itself (a reset of the model puts it back at the start).
            function follow() {
                if (contentY !== originY + y)
                    contentY = originY + y;
            }
            onYChanged: follow()
            onOriginYChanged: follow()
            onContentYChanged: follow()
            Component.onCompleted: follow()

            delegate: AnnotationItem {
                width: ListView.view ? ListView.view.width : 0
            }
        }
    }
}
