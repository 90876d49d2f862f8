// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/paint/page_window.hpp"

#include <QScopedValueRollback>
#include <algorithm>

namespace cantiva {

PageWindow::PageWindow(QQuickItem* parent) : QQuickItem(parent) {}

void PageWindow::setView(QQuickItem* view) {
    if (view == view_)
        return;
    if (view_)
        disconnect(view_, nullptr, this, nullptr);
    view_ = view;
    if (view_) {
        connect(view_, &QQuickItem::heightChanged, this, &PageWindow::place);
        connect(view_, &QQuickItem::parentChanged, this, &PageWindow::watchParent);
        connect(view_, SIGNAL(originYChanged()), this, SLOT(follow()));
        connect(view_, SIGNAL(contentYChanged()), this, SLOT(follow()));
    }
    watchParent();
    emit viewChanged();
}

void PageWindow::setPage(QQuickItem* page) {
    if (page == page_)
        return;
    const bool wasWindowed = page_;
    if (page_)
        disconnect(page_, nullptr, this, nullptr);
    page_ = page;
    if (page_) {
        connect(page_, SIGNAL(contentYChanged()), this, SLOT(place()));
        connect(page_, &QQuickItem::heightChanged, this, &PageWindow::place);
    }
    place();
    if (wasWindowed && !page_ && view_ && isComponentComplete())
        QMetaObject::invokeMethod(view_, "positionViewAtBeginning");
    emit pageChanged();
}

void PageWindow::setParentTopInPage(qreal top) {
    if (top == parentTopInPage_)
        return;
    parentTopInPage_ = top;
    place();
    emit parentTopInPageChanged();
}

void PageWindow::watchParent() {
    if (viewParent_)
        disconnect(viewParent_, &QQuickItem::heightChanged, this, nullptr);
    viewParent_ = view_ ? view_->parentItem() : nullptr;
    if (viewParent_)
        connect(viewParent_, &QQuickItem::heightChanged, this, &PageWindow::place);
    polish();
}

void PageWindow::componentComplete() {
    QQuickItem::componentComplete();
    // The view is complete only after its children: it is placed once everything is.
    polish();
}

void PageWindow::updatePolish() {
    place();
}

void PageWindow::place() {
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
    if (page_) {
        const QQuickItem* parent = view_->parentItem();
        const qreal room = (parent ? parent->height() : 0) - view_->height();
        want = std::max<qreal>(0, std::min(page_->property("contentY").toReal() - parentTopInPage_, room));
    }
    if (view_->y() != want)
        view_->setY(want);
    follow();
}

void PageWindow::follow() {
    if (!view_ || !page_)
        return;
    const qreal want =
        view_->property("originY").toReal() - view_->property("topMargin").toReal() + view_->y();
    if (view_->property("contentY").toReal() != want)
        view_->setProperty("contentY", want);
}

} // namespace cantiva
