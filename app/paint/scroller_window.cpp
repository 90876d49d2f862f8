// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/paint/scroller_window.hpp"

#include <QScopedValueRollback>
#include <algorithm>

namespace cantiva {

ScrollerWindow::ScrollerWindow(QQuickItem* parent) : QQuickItem(parent) {}

void ScrollerWindow::setView(QQuickItem* view) {
    if (view == view_)
        return;
    if (view_)
        disconnect(view_, nullptr, this, nullptr);
    view_ = view;
    if (view_) {
        connect(view_, &QQuickItem::heightChanged, this, &ScrollerWindow::place);
        connect(view_, &QQuickItem::parentChanged, this, &ScrollerWindow::watchParent);
        connect(view_, SIGNAL(originYChanged()), this, SLOT(follow()));
        connect(view_, SIGNAL(contentYChanged()), this, SLOT(follow()));
    }
    watchParent();
    emit viewChanged();
}

void ScrollerWindow::setScroller(QQuickItem* scroller) {
    if (scroller == scroller_)
        return;
    const bool wasWindowed = scroller_;
    if (scroller_)
        disconnect(scroller_, nullptr, this, nullptr);
    scroller_ = scroller;
    if (scroller_) {
        connect(scroller_, SIGNAL(contentYChanged()), this, SLOT(place()));
        connect(scroller_, &QQuickItem::heightChanged, this, &ScrollerWindow::place);
    }
    place();
    if (wasWindowed && !scroller_ && view_ && isComponentComplete())
        QMetaObject::invokeMethod(view_, "positionViewAtBeginning");
    emit scrollerChanged();
}

void ScrollerWindow::setParentTopInScroller(qreal top) {
    if (top == parentTopInScroller_)
        return;
    parentTopInScroller_ = top;
    place();
    emit parentTopInScrollerChanged();
}

void ScrollerWindow::watchParent() {
    if (viewParent_)
        disconnect(viewParent_, &QQuickItem::heightChanged, this, nullptr);
    viewParent_ = view_ ? view_->parentItem() : nullptr;
    if (viewParent_)
        connect(viewParent_, &QQuickItem::heightChanged, this, &ScrollerWindow::place);
    polish();
}

void ScrollerWindow::componentComplete() {
    QQuickItem::componentComplete();
    // The view is complete only after its children: it is placed once everything is.
    polish();
}

void ScrollerWindow::updatePolish() {
    place();
}

void ScrollerWindow::place() {
    if (!view_ || !isComponentComplete())
        return;
    // Out of this placement (the entries it made changed the list's height): placed once it is
    // done, before the frame.
    if (placing_) {
        polish();
        return;
    }
    const QScopedValueRollback<bool> placing(placing_, true);
    qreal want = 0;
    if (scroller_) {
        const QQuickItem* parent = view_->parentItem();
        const qreal room = (parent ? parent->height() : 0) - view_->height();
        want = std::max<qreal>(
            0, std::min(scroller_->property("contentY").toReal() - parentTopInScroller_, room));
    }
    if (view_->y() != want)
        view_->setY(want);
    follow();
}

void ScrollerWindow::follow() {
    if (!view_ || !scroller_)
        return;
    const qreal want =
        view_->property("originY").toReal() - view_->property("topMargin").toReal() + view_->y();
    if (view_->property("contentY").toReal() != want)
        view_->setProperty("contentY", want);
}

} // namespace cantiva
