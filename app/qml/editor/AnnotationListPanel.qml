// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// Every annotation of the active song in stored order, each with its delete button; only the
// entries near the scroller's window exist.
Panel {
    id: panel
    objectName: "panel-annotation-list"

    property bool narrow: false
    property Flickable scroller: null

    // Scroll anchoring: when what lies above the panel changes height (a board row losing its last
    // mark) while the panel starts above the scroller's window, the scroller scrolls by as much, so the
    // entry under the pointer stays where it is. At its top nothing scrolls.
    readonly property real topInScroller: {
        let top = 0;
        for (let item = panel; item && scroller && item !== scroller.contentItem; item = item.parent)
            top += item.y;
        return top;
    }
    property real anchoredTop: 0
    onTopInScrollerChanged: {
        const shift = topInScroller - anchoredTop;
        anchoredTop = topInScroller;
        if (scroller && shift !== 0 && topInScroller - shift < scroller.contentY)
            scroller.contentY = Math.max(0, scroller.contentY + shift);
    }
    Component.onCompleted: anchoredTop = topInScroller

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

        ScrollerWindowedList {
            id: entries
            objectName: "annotation-list-view"
            width: listArea.width
            scroller: panel.scroller
            interactive: false
            spacing: 10
            model: EditorController.annotations
            delegate: AnnotationItem {
                width: ListView.view ? ListView.view.width : 0
            }
        }
    }
}
