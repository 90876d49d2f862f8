// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// A list laid into a scroller (a Flickable) that scrolls it with its surroundings. Its parent is as tall as the whole list
// (contentHeight plus the margins); while `windowed`, the view itself is only as tall as the
// scroller's window and slides inside its parent as the scroller moves, so only the entries near the window
// exist. Not windowed, it fills its parent and behaves as any list view.
ListView {
    id: view

    property Flickable scroller: null
    property bool windowed: scroller !== null
    // The parent's top in the scroller's content coordinates; reading every ancestor's y keeps it current when
    // anything above changes height.
    readonly property real parentTopInScroller: {
        let top = 0;
        for (let item = view.parent; item && view.scroller && item !== view.scroller.contentItem; item = item.parent)
            top += item.y;
        return top;
    }

    height: windowed ? Math.min(parent.height, scroller.height) : parent.height

    // The view's place in its parent and its content's place in the view.
    ScrollerWindow {
        view: view
        scroller: view.windowed ? view.scroller : null
        parentTopInScroller: view.parentTopInScroller
    }

    // No current entry: the view would keep its delegate alive wherever it is.
    currentIndex: -1
    onCurrentIndexChanged: if (currentIndex !== -1) currentIndex = -1

    // Brings the entry of `row` into the window (the scroller's, while windowed) and returns its item.
    function revealRow(row: int): Item {
        if (row < 0 || row >= count)
            return null;
        if (!windowed) {
            positionViewAtIndex(row, ListView.Contain);
            return itemAtIndex(row);
        }
        let item = itemAtIndex(row);
        if (!item) {
            // Far from the scroller's window: to about where it is, where its item is then made.
            const near = itemAtIndex(indexAt(0, contentY + height / 2)) ?? itemAtIndex(0);
            const pitch = (near ? near.height : 50) + spacing;
            const headerHeight = headerItem ? headerItem.height : 0;
            scroller.contentY = Math.max(0, parentTopInScroller + topMargin + headerHeight + row * pitch - scroller.height / 2);
            item = itemAtIndex(row);
        }
        if (item) {
            const top = item.mapToItem(scroller.contentItem, 0, 0).y;
            if (top < scroller.contentY)
                scroller.contentY = top - 8;
            else if (top + item.height > scroller.contentY + scroller.height)
                scroller.contentY = top + item.height - scroller.height + 8;
        }
        return item;
    }
}
