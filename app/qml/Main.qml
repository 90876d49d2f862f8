// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Cantiva

// The window: the page background, the two-column frame (sidebar and main column) scrolling as
// one page, and the overlays above it in their stacking order.
Window {
    id: root
    objectName: "main"
    width: 1280
    height: 600
    visible: false // shown by the host once fitted to the screen, so the first frame is the page's
    title: "Cantiva"
    color: Theme.canvas

    readonly property bool narrow: width <= Theme.narrowWidth

    // The library's undo and redo, with the platform's keys. A focused one-line field keeps them
    // for its own typing (it takes the shortcut first); an open dialog keeps the library as it is.
    Shortcut {
        objectName: "undo-shortcut"
        sequences: UndoHistory.undoKeys
        enabled: !OpenPopups.dialogOpen
        onActivated: UndoHistory.undo()
    }
    Shortcut {
        objectName: "redo-shortcut"
        sequences: UndoHistory.redoKeys
        enabled: !OpenPopups.dialogOpen
        onActivated: UndoHistory.redo()
    }

    // The transport's keys, while the focus is in no text field and on no button.
    readonly property bool practiceKeys: PracticeController.hasRecording && PracticeController.outputAvailable
        && !PracticeController.recordingMissing && !OpenPopups.dialogOpen
        && !(activeFocusItem instanceof TextInput) && !(activeFocusItem instanceof TextEdit)
        && !(activeFocusItem instanceof T.AbstractButton)
    Shortcut {
        objectName: "practice-play-shortcut"
        sequences: ["Space"]
        enabled: root.practiceKeys
        onActivated: PracticeController.togglePlay()
    }
    Shortcut {
        sequences: ["Left"]
        enabled: root.practiceKeys
        onActivated: PracticeController.skip(-5000)
    }
    Shortcut {
        sequences: ["Right"]
        enabled: root.practiceKeys
        onActivated: PracticeController.skip(5000)
    }
    Shortcut {
        sequences: ["["]
        enabled: root.practiceKeys
        onActivated: PracticeController.stepSpeed(-1)
    }
    Shortcut {
        sequences: ["]"]
        enabled: root.practiceKeys
        onActivated: PracticeController.stepSpeed(1)
    }
    Shortcut {
        sequences: ["-"]
        enabled: root.practiceKeys
        onActivated: PracticeController.stepKey(-1)
    }
    Shortcut {
        sequences: ["="]
        enabled: root.practiceKeys
        onActivated: PracticeController.stepKey(1)
    }
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: root.practiceKeys && PracticeController.syncing
        onActivated: PracticeController.stampLine()
    }
    Shortcut {
        sequences: ["Backspace"]
        enabled: root.practiceKeys && PracticeController.syncing
        onActivated: PracticeController.stepBackLine()
    }

    // A press outside the focused text field takes the focus from it (which commits a rename), as
    // on a page; the board's characters and spaces leave it. In a dialog the dialog itself takes
    // it, so that the keyboard stays in the dialog.
    PressObserver {
        id: presses
        onPressed: scenePos => {
            const focused = root.activeFocusItem;
            if ((focused instanceof TextInput || focused instanceof TextEdit) && !presses.hits(focused, scenePos)
                    && !presses.onBoardCharacter(scenePos)) {
                const dialog = OpenPopups.topDialog as ModalMask;
                (dialog ? dialog.contentItem : focusSink).forceActiveFocus();
            }
        }
    }
    Item {
        id: focusSink
        objectName: "focus-sink"
    }

    GradientBox {
        objectName: "page-background"
        anchors.fill: parent
        angle: 135
        stops: [[0, Theme.bodyGradient0], [0.48, Theme.bodyGradient48], [1, Theme.bodyGradient100]]
        radials: [
            { x: 0.22, y: 0.12, stops: [[0, Theme.bodyRadialGreen], [0.34, Theme.css("#bbf7d000")]] },
            { x: 0.82, y: 0.16, stops: [[0, Theme.bodyRadialBlue], [0.30, Theme.css("#bfdbfe00")]] }
        ]
    }

    Flickable {
        id: mainScroller
        objectName: "page"
        anchors.fill: parent
        // A board wider than the main column overflows it (the sidebar keeps its width) and the
        // page scrolls sideways to its end.
        contentWidth: Math.max(shell.width, mainColumn.x + column.x + boardPanel.overflowRight)
        contentHeight: shell.height
        boundsBehavior: Flickable.StopAtBounds
        // The page rests on whole device pixels, so 1px borders stay sharp: a scroll bar being
        // dragged moves it by whole pixels, and a flick's end is rounded.
        readonly property real pixelRatio: Screen.devicePixelRatio
        function snapped(v: real): real {
            return Math.round(v * pixelRatio) / pixelRatio;
        }
        // A bar is there only while the page overflows that way: a hidden bar would still take
        // the presses meant for the page's edge.
        ScrollBar.vertical: ScrollBar {
            id: verticalBar
            objectName: "page-scrollbar-vertical"
            policy: mainScroller.contentHeight > mainScroller.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }
        ScrollBar.horizontal: ScrollBar {
            id: horizontalBar
            objectName: "page-scrollbar-horizontal"
            policy: mainScroller.contentWidth > mainScroller.width ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }
        onContentYChanged: {
            if (verticalBar.pressed && snapped(contentY) !== contentY)
                contentY = snapped(contentY);
        }
        onContentXChanged: {
            if (horizontalBar.pressed && snapped(contentX) !== contentX)
                contentX = snapped(contentX);
        }
        onMovementEnded: {
            contentX = snapped(contentX);
            contentY = snapped(contentY);
        }

        function scrollSideways(step) {
            contentX = Math.max(0, Math.min(contentWidth - width, contentX - step));
        }
        // Sideways wheel turns, and the wheel with Shift held, move the page sideways at once.
        WheelHandler {
            target: null
            orientation: Qt.Horizontal
            onWheel: event => mainScroller.scrollSideways(event.pixelDelta.x !== 0 ? event.pixelDelta.x : event.angleDelta.x / 120 * 60)
        }
        WheelHandler {
            target: null
            acceptedModifiers: Qt.ShiftModifier
            onWheel: event => {
                const turn = event.angleDelta.y !== 0 ? event.angleDelta.y : event.angleDelta.x;
                mainScroller.scrollSideways(turn / 120 * 60);
            }
        }

        Item {
            id: shell
            objectName: "app-shell"
            width: Math.max(mainScroller.width, Theme.minWidth)
            height: Math.max(mainScroller.height, root.narrow ? sidebar.height + mainColumn.height : mainColumn.height)

            GradientBox {
                anchors.fill: parent
                angle: 135
                stops: [[0, Theme.shellGradient0], [1, Theme.shellGradient100]]
            }

            // Wide, the sidebar sticks to the top of the window; narrow, it scrolls away with the page.
            // It comes first in the keyboard's Tab order and is drawn above the main column.
            Sidebar {
                id: sidebar
                z: 1
                narrow: root.narrow
                scroller: mainScroller
                x: 0
                y: root.narrow ? 0 : Math.max(0, Math.min(mainScroller.contentY, shell.height - height))
                width: root.narrow ? shell.width : Theme.sidebarWidth
                height: root.narrow ? implicitHeight : mainScroller.height
            }

            Item {
                id: mainColumn
                objectName: "main-column"
                readonly property real padTop: root.narrow ? 24 : 34
                readonly property real padSide: root.narrow ? 18 : 38
                readonly property real padBottom: root.narrow ? 50 : 70
                x: root.narrow ? 0 : Theme.sidebarWidth
                y: root.narrow ? sidebar.height : 0
                width: shell.width - x
                height: column.height + padTop + padBottom

                Column {
                    id: column
                    x: mainColumn.padSide
                    y: mainColumn.padTop
                    width: mainColumn.width - 2 * mainColumn.padSide

                    MainHeader {
                        width: column.width
                        narrow: root.narrow
                        windowWidth: root.width
                    }
                    Item { width: 1; height: 32 }
                    LyricsEditPanel {
                        width: column.width
                        narrow: root.narrow
                        scroller: mainScroller
                    }
                    Item { width: 1; height: Theme.panelGap }
                    LyricsBoardPanel {
                        id: boardPanel
                        width: column.width
                        narrow: root.narrow
                        scroller: mainScroller
                    }
                    Item { width: 1; height: Theme.panelGap }
                    AnnotationListPanel {
                        width: column.width
                        narrow: root.narrow
                        scroller: mainScroller
                    }
                    Item { width: 1; height: Theme.panelGap }
                    // Room for the transport, so the end of the column can be scrolled above it.
                    Item { width: 1; height: transport.implicitHeight }
                }
            }

            // At the bottom of the part of the main column that shows, over it.
            Transport {
                id: transport
                z: 2
                x: mainColumn.x + mainColumn.padSide
                y: Math.max(mainColumn.y + mainColumn.padTop,
                            Math.min(shell.height, mainScroller.contentY + mainScroller.height) - height - 12)
                width: mainColumn.width - 2 * mainColumn.padSide
                height: implicitHeight
            }

            // Over the main column, at the top of the part of it that shows: seen however far the
            // page is scrolled, and its arrival moves nothing under it.
            StoreNotice {
                z: 2
                x: mainColumn.x + mainColumn.padSide
                y: Math.max(mainColumn.y + mainColumn.padTop, mainScroller.contentY + 12)
                width: mainColumn.width - 2 * mainColumn.padSide
                height: implicitHeight
            }

        }
    }

    FloatingMenu {
        scroller: mainScroller
    }
    // The dialogs are made when they first open. They stack by their levels: the poster preview
    // (200) under the floating menu (900), the other dialogs (1000) above both.
    LateDialog {
        shown: EditorController.dialogMode !== EditorController.Closed
        sourceComponent: AnnotationDialog {}
    }
    LateDialog {
        shown: ReadingController.open
        sourceComponent: ReadingDialog {}
    }
    LateDialog {
        shown: SongList.songDialogMode !== SongList.Closed
        sourceComponent: SongDialog {}
    }
    LateDialog {
        shown: SongList.pendingDeleteSongId !== ""
        sourceComponent: DeleteConfirm {}
    }
    LateDialog {
        shown: AppState.posterPreviewOpen
        sourceComponent: PosterPreviewDialog {}
    }

    // Lyrics files dropped anywhere on the window become songs; an audio file goes to the
    // active song as its recording.
    DropArea {
        objectName: "file-drop"
        anchors.fill: parent
        z: 2000
        keys: ["text/uri-list"]
        onDropped: drop => {
            drop.acceptProposedAction();
            if (!PracticeController.attachDropped(drop.urls))
                LyricsImporter.importFiles(drop.urls);
        }
    }
}
