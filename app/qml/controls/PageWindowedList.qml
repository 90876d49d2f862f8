import QtQuick

// A list laid into a page that scrolls as a whole. Its parent is as tall as the whole list
// (contentHeight plus the margins); while `windowed`, the view itself is only as tall as the page's
// window and slides inside its parent as the page scrolls, so only the entries near the window
// exist. Not windowed, it fills its parent and behaves as any list view.
ListView {
    id: view

    property Flickable page: null
    property bool windowed: page !== null
    // The parent's top in page coordinates; reading every ancestor's y keeps it current when
    // anything above changes height.
    readonly property real parentTopInPage: {
        let top = 0;
        for (let item = view.parent; item && view.page && item !== view.page.contentItem; item = item.parent)
            top += item.y;
        return top;
    }

    height: windowed ? Math.min(parent.height, page.height) : parent.height
    y: windowed ? Math.max(0, Math.min(page.contentY - parentTopInPage, parent.height - height)) : 0

    // No current entry: the view would keep its delegate alive wherever it is.
    currentIndex: -1
    onCurrentIndexChanged: if (currentIndex !== -1) currentIndex = -1

    // The content stays in step with the view's place in its parent, also when the view moves it
    // itself (a reset of the model puts it back at the start).
    function follow() {
        if (!windowed)
            return;
        const want = originY - topMargin + y;
        if (contentY !== want)
            contentY = want;
    }
    onYChanged: follow()
    onOriginYChanged: follow()
    onContentYChanged: follow()
    onWindowedChanged: {
        if (windowed)
            follow();
        else
            positionViewAtBeginning();
    }
    Component.onCompleted: follow()
}
