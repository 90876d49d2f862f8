// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Cantiva

// The poster preview over the whole window: the poster of the active song at its natural size,
// "关闭" and the export button. Only "关闭" closes it; an export under way goes on after closing.
ModalMask {
    id: dialog
    maskName: "poster-modal-mask"
    color: PosterTheme.mask
    z: 200
    visible: AppState.posterPreviewOpen
    // The poster is composed afresh at each opening, so its view starts at the top left.
    onVisibleChanged: {
        if (visible) {
            flick.contentX = 0;
            flick.contentY = 0;
        }
    }

    ModalBox {
        id: modal
        objectName: "poster-modal"
        boxWidth: PosterTheme.maxModalWidth
        height: parent ? parent.height : 0
        padding: 0
        background: PosterTheme.modalBackground
        borderWidth: 0
        shadowColor: PosterTheme.modalShadow
        shadowOffsetY: 28

        Rectangle {
            id: header
            objectName: "poster-modal-header"
            width: parent.width
            height: PosterTheme.headerHeight
            // Rounded at the top with the dialog (a shader mask would vanish under the
            // software renderer), square at the bottom.
            radius: PosterTheme.modalRadius
            color: PosterTheme.headerBackground

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: parent.height / 2
                color: parent.color
            }

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: PosterTheme.headerBorder
            }

            Column {
                anchors.left: parent.left
                anchors.leftMargin: 24
                anchors.right: actions.left
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 5

                Text {
                    objectName: "poster-modal-title"
                    text: "歌词海报预览"
                    font.pointSize: 14.04 // 18.72 px (1.17 × 16 px) at 96 dpi
                    font.bold: true
                    color: PosterTheme.heading
                }
                Text {
                    objectName: "poster-modal-subtitle"
                    width: parent.width
                    text: "预览当前歌曲的歌词海报，并导出为 PNG 图片。"
                    font.pixelSize: 13
                    color: PosterTheme.subtitle
                    elide: Text.ElideRight
                }
            }

            Row {
                id: actions
                objectName: "poster-modal-actions"
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10

                SecondaryButton {
                    objectName: "poster-close-button"
                    text: "关闭"
                    onClicked: AppState.posterPreviewOpen = false
                }
                SecondaryButton {
                    objectName: "poster-print-button"
                    text: "打印…"
                    enabled: !PosterController.isPrinting
                    onClicked: PosterController.printPoster()
                }
                SecondaryButton {
                    objectName: "poster-pdf-button"
                    text: PosterController.isExportingPdf ? "导出中..." : "导出 PDF"
                    enabled: !PosterController.isExportingPdf
                    onClicked: PosterController.exportPdf()
                }
                PrimaryButton {
                    objectName: "poster-export-button"
                    text: PosterController.isExporting ? "导出中..." : "导出 PNG"
                    enabled: !PosterController.isExporting
                    onClicked: PosterController.exportPoster()
                }
            }
        }

        Item {
            objectName: "poster-preview-scroll"
            width: parent.width
            height: modal.height - header.height
            clip: true

            PosterCheckerboard {
                anchors.fill: parent
                bottomRadius: PosterTheme.modalRadius
                color: PosterTheme.checker
            }

            Flickable {
                id: flick
                objectName: "poster-preview-flick"
                anchors.fill: parent
                // The area is centred while it fits; what reaches out of it to the right scrolls.
                readonly property real posterX: Math.max(PosterTheme.scrollPadding,
                                                         (width - posterView.areaWidth) / 2)
                contentWidth: Math.max(width, posterX + posterView.width + PosterTheme.scrollPadding)
                contentHeight: posterView.height + 2 * PosterTheme.scrollPadding
                boundsBehavior: Flickable.StopAtBounds
                // A desktop scroll area: the wheel and the scroll bars move it, the pointer does not.
                interactive: false
                ScrollBar.vertical: ScrollBar {}
                ScrollBar.horizontal: ScrollBar {}

                function scrollBy(dx: real, dy: real) {
                    contentX = Math.max(0, Math.min(contentWidth - width, contentX - dx));
                    contentY = Math.max(0, Math.min(contentHeight - height, contentY - dy));
                }
                WheelHandler {
                    target: null
                    onWheel: event => {
                        const step = d => d / 120 * 60;
                        let dx = event.pixelDelta.x !== 0 ? event.pixelDelta.x : step(event.angleDelta.x);
                        let dy = event.pixelDelta.y !== 0 ? event.pixelDelta.y : step(event.angleDelta.y);
                        if (event.modifiers & Qt.ShiftModifier && dx === 0) {
                            dx = dy;
                            dy = 0;
                        }
                        flick.scrollBy(dx, dy);
                    }
                }

                PosterView {
                    id: posterView
                    objectName: "poster-export-area"
                    visible: dialog.visible
                    width: implicitWidth
                    height: implicitHeight
                    x: flick.posterX
                    y: PosterTheme.scrollPadding
                    viewTop: flick.contentY - y
                    viewHeight: flick.height
                }
            }
        }
    }
}
