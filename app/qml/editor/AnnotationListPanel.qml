// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// Every annotation of the active song in stored order, each with its delete button; only the
// entries near the page's window exist.
Panel {
    id: panel
    objectName: "panel-annotation-list"

    property bool narrow: false
    property Flickable page: null

    // Scroll anchoring: when what lies above the panel changes height (a board row losing its last
    // mark) while the panel starts above the page's window, the page scrolls by as much, so the
    // entry under the pointer stays where it is. At the top of the page nothing scrolls.
    readonly property real topInPage: {
        let top = 0;
        for (let item = panel; item && page && item !== page.contentItem; item = item.parent)
            top += item.y;
        return top;
    }
    property real anchoredTop: 0
    onTopInPageChanged: {
        const shift = topInPage - anchoredTop;
        anchoredTop = topInPage;
        if (page && shift !== 0 && topInPage - shift < page.contentY)
            page.contentY = Math.max(0, page.contentY + shift);
    }
    Component.onCompleted: anchoredTop = topInPage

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
