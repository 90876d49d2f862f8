import QtQuick
import QtQuick.Templates as T
import Cantiva

// Every annotation of the active song in stored order, each with its delete button.
Panel {
    id: panel
    objectName: "panel-annotation-list"

    property bool narrow: false
    property Item page: null

    title: "标注与备注列表"
    stops: Theme.annotationListStops

    EmptyText {
        objectName: "empty"
        width: panel.contentWidth
        visible: !EditorController.hasAnnotations
        text: "暂无标注或备注"
    }

    Column {
        objectName: "annotation-list"
        width: panel.contentWidth
        visible: EditorController.hasAnnotations
        spacing: 10

        Repeater {
            model: EditorController.annotations
            delegate: AnnotationItem {
                width: parent ? parent.width : 0
            }
        }
    }
}
