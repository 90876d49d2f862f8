import QtQuick
import Cantiva

// Every annotation of the active song in stored order, each with its delete button; only the
// entries near the page's window exist.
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

        PageWindowedList {
            id: entries
            objectName: "annotation-list-view"
            width: listArea.width
            page: panel.page
            interactive: false
            spacing: 10
            model: EditorController.annotations
            delegate: AnnotationItem {
                width: ListView.view ? ListView.view.width : 0
            }
        }
    }
}
