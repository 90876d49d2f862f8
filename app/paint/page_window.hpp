// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Places a list view laid into a page that scrolls as a whole (PageWindowedList). The view's
// parent is as tall as the whole list; while the list is windowed, the view is only as tall as
// the page's window and slides inside its parent as the page scrolls, its content in step, so
// only the entries near the window exist. Not windowed, the view stands at the parent's top.
//
// Moving the view changes which entries exist, that changes the list's height and so its parent's,
// and that would move the view again within the same change: such a change, which comes out of a
// placement, is placed at the next polish (before the frame) instead of within it. Every other
// change is placed at once, so whoever scrolled the page finds the entries there.
#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace cantiva {

class PageWindow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The ListView placed.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY viewChanged)
    // The Flickable page the list lies in while windowed; null when not windowed.
    Q_PROPERTY(QQuickItem* page READ page WRITE setPage NOTIFY pageChanged)
    // The top of the view's parent in page coordinates.
    Q_PROPERTY(
        qreal parentTopInPage READ parentTopInPage WRITE setParentTopInPage NOTIFY parentTopInPageChanged)

public:
    explicit PageWindow(QQuickItem* parent = nullptr);

    QQuickItem* view() const { return view_; }
    void setView(QQuickItem* view);
    QQuickItem* page() const { return page_; }
    void setPage(QQuickItem* page);
    qreal parentTopInPage() const { return parentTopInPage_; }
    void setParentTopInPage(qreal top);

signals:
    void viewChanged();
    void pageChanged();
    void parentTopInPageChanged();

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
    QPointer<QQuickItem> page_;
    QPointer<QQuickItem> viewParent_;
    qreal parentTopInPage_ = 0;
    bool placing_ = false;
};

} // namespace cantiva
