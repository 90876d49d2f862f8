// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Places a list view laid into a scroller (a Flickable) that scrolls it with its surroundings
// (ScrollerWindowedList). The view's parent is as tall as the whole list; while the list is windowed, the
// view is only as tall as the scroller's window and slides inside its parent as the scroller moves, its
// content in step, so only the entries near the window exist. Not windowed, the view stands at the parent's
// top.
//
// Moving the view changes which entries exist, that changes the list's height and so its parent's,
// and that would move the view again within the same change: such a change, which comes out of a
// placement, is placed at the next polish (before the frame) instead of within it. Every other
// change is placed at once, so whoever scrolled finds the entries there.
#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace cantiva {

class ScrollerWindow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The ListView placed.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY viewChanged)
    // The Flickable the list lies in while windowed; null when not windowed.
    Q_PROPERTY(QQuickItem* scroller READ scroller WRITE setScroller NOTIFY scrollerChanged)
    // The top of the view's parent in the scroller's content coordinates.
    Q_PROPERTY(qreal parentTopInScroller READ parentTopInScroller WRITE setParentTopInScroller NOTIFY
                   parentTopInScrollerChanged)

public:
    explicit ScrollerWindow(QQuickItem* parent = nullptr);

    QQuickItem* view() const { return view_; }
    void setView(QQuickItem* view);
    QQuickItem* scroller() const { return scroller_; }
    void setScroller(QQuickItem* scroller);
    qreal parentTopInScroller() const { return parentTopInScroller_; }
    void setParentTopInScroller(qreal top);

signals:
    void viewChanged();
    void scrollerChanged();
    void parentTopInScrollerChanged();

protected:
    void componentComplete() override;
    void updatePolish() override;

private slots:
    void place();
    // The content stays in step with the view's place in its parent, also when the view moves it
    // itself (a reset of the model puts it back at the start).
    void follow();

private:
    void watchParent();

    QPointer<QQuickItem> view_;
    QPointer<QQuickItem> scroller_;
    QPointer<QQuickItem> viewParent_;
    qreal parentTopInScroller_ = 0;
    bool placing_ = false;
};

} // namespace cantiva
