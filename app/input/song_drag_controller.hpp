// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drag of a song in the sidebar's list. The song items forward their pointer events, and the
// sidebar names its list, what scrolls it and the picture. This places the picture that follows
// the pointer, drops on the song under the pointer on release, scrolls the list while the pointer
// is held near its edges, and keeps the dragged song's item while the list scrolls it out of
// sight. Which song is dragged, and what a drop changes, is the song list's state (SongList).
#pragma once

#include <QObject>
#include <QPauseAnimation>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "app/state/song_list_controller.hpp"

class QQmlEngine;
class QJSEngine;

namespace cantiva {

class SongDragController : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SongDrag)
    QML_SINGLETON
    // The list view of the song items.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY viewChanged)
    // What scrolls the list into sight at the edges: the list, or the page it lies in.
    Q_PROPERTY(QQuickItem* scroller READ scroller WRITE setScroller NOTIFY scrollerChanged)
    // The picture that follows the pointer; its Drag is active while `active` is.
    Q_PROPERTY(QQuickItem* ghost READ ghost WRITE setGhost NOTIFY ghostChanged)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    // The song the picture shows, and where its item was grabbed (item coordinates).
    Q_PROPERTY(QString songId READ songId NOTIFY grabbed)
    Q_PROPERTY(QString name READ name NOTIFY grabbed)
    Q_PROPERTY(QPointF grabPoint READ grabPoint NOTIFY grabbed)

public:
    // The drag of the songs of `songs`.
    explicit SongDragController(SongListController& songs, QObject* parent = nullptr);
    static SongDragController* create(QQmlEngine* engine, QJSEngine*);

    QQuickItem* view() const { return view_; }
    void setView(QQuickItem* view);
    QQuickItem* scroller() const { return scroller_; }
    void setScroller(QQuickItem* scroller);
    QQuickItem* ghost() const { return ghost_; }
    void setGhost(QQuickItem* ghost);
    bool active() const { return active_; }
    QString songId() const { return songId_; }
    QString name() const { return name_; }
    QPointF grabPoint() const { return grabPoint_; }

    // A press on the item of a song that can be dragged, at `at` (item coordinates): the picture
    // lies over the item from now on, ready to follow the pointer.
    Q_INVOKABLE void grab(QQuickItem* item, QPointF at, const QString& songId, const QString& name);
    // The pointer moved far enough from the press: the song is dragged and its picture shows.
    Q_INVOKABLE void start(QQuickItem* item, const QString& songId);
    // Where the pointer is in the window while the button is down.
    Q_INVOKABLE void moveTo(QPointF scenePos);
    // The button came up at `scenePos`: a drag drops on the song under the pointer, or on none.
    Q_INVOKABLE void release(QPointF scenePos);
    // The pointer was taken away (another item grabbed it): nothing is dropped.
    Q_INVOKABLE void cancel();

    // The id of the song whose item holds the scene point, or "".
    QString songAt(QPointF scenePos) const;

signals:
    void viewChanged();
    void scrollerChanged();
    void ghostChanged();
    void activeChanged();
    void grabbed();

private slots:
    void keepDraggedItem();

private:
    void setActive(bool active);
    void finish(bool dropped);
    // The song list's drag changed: a drag that ended elsewhere (Escape) takes its picture along.
    void draggingChanged();
    bool dragging() const;
    void followView();
    void updateEdgeScroll();
    void edgeScrollTick();
    void restoreCacheBuffer();

    QPointer<SongListController> songs_; // gone first when the engine goes
    QPointer<QQuickItem> view_;
    QPointer<QQuickItem> scroller_;
    QPointer<QQuickItem> ghost_;
    bool active_ = false;
    QString songId_;
    QString name_;
    QPointF grabPoint_;
    QPointF pointer_;                  // scene coordinates
    QPointer<QQuickItem> draggedItem_; // the item the drag started on
    QString draggedId_;
    QMetaObject::Connection itemGone_;
    int cacheBefore_ = -1; // the view's cacheBuffer before the drag widened it
    QMetaObject::Connection followScroll_;
    QPauseAnimation edgeScroll_; // ticks with the animations, as a QML Timer does
};

} // namespace cantiva
