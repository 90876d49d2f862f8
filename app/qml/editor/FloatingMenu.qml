// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Templates as T
import Cantiva

// The floating menu beside a finished selection. Its anchor is a position within the scroller's
// content, so it is drawn at the anchor minus the scroller's scroll offset and moves as it scrolls.
// A popup of its own, between the poster preview and the other dialogs, that never takes the
// keyboard; there only while the menu is shown.
T.Popup {
    id: overlay

    property Flickable scroller: null

    readonly property point menuPosition: scroller
        ? scroller.mapToItem(null, EditorController.menuLeft - scroller.contentX,
                         EditorController.menuTop - scroller.contentY)
        : Qt.point(EditorController.menuLeft, EditorController.menuTop)

    parent: T.Overlay.overlay
    x: menuPosition.x
    y: menuPosition.y
    z: 900
    padding: 0
    implicitWidth: contentWidth
    implicitHeight: contentHeight
    closePolicy: T.Popup.NoAutoClose
    visible: EditorController.menuShown
    Component.onCompleted: OpenPopups.watch(overlay)

    background: null
    Item {
        implicitWidth: menu.width
        implicitHeight: menu.height

        BoxShadow {
            anchors.fill: menu
            visible: menu.visible
            offsetY: 18
            blur: 36
            boxRadius: menu.height / 2
            color: EditorTheme.menuShadow
        }

        Rectangle {
            id: menu
            objectName: "floating-menu"
            visible: EditorController.menuShown
            // Border 1 and padding 6 on each side; the border is drawn over the fill's edge.
            width: buttons.implicitWidth + 14
            height: buttons.implicitHeight + 14
            radius: height / 2
            color: EditorTheme.menuBackground

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: "transparent"
                border.width: 1
                border.color: EditorTheme.menuBorder
            }

            // Presses on the menu's own padding stay on the menu.
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
            }

            Row {
                id: buttons
                x: 7
                y: 7
                spacing: 6

                FloatingButton {
                    objectName: "floating-mark-button"
                    text: "标注"
                    onClicked: EditorController.openAnnotationDialog(EditorController.Mark)
                }
                FloatingButton {
                    objectName: "floating-note-button"
                    text: "备注"
                    onClicked: EditorController.openAnnotationDialog(EditorController.Note)
                }
                FloatingButton {
                    objectName: "floating-reading-button"
                    text: "注音"
                    onClicked: ReadingController.openForSelection()
                }
                FloatingButton {
                    objectName: "floating-danger-button"
                    danger: true
                    visible: EditorController.canDeleteMarks
                    text: "删除标注"
                    onClicked: EditorController.deleteAnnotationsBySelection(EditorController.Mark)
                }
                FloatingButton {
                    objectName: "floating-danger-button"
                    danger: true
                    visible: EditorController.canDeleteReadings
                    text: "删除注音"
                    onClicked: EditorController.deleteReadingsBySelection()
                }
                FloatingButton {
                    objectName: "floating-danger-button"
                    danger: true
                    visible: EditorController.canDeleteNotes
                    text: "删除备注"
                    onClicked: EditorController.deleteAnnotationsBySelection(EditorController.Note)
                }
            }
        }
    }
}
