// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/input/song_drag_controller.hpp"

#include <QQmlEngine>

#include "core/songs/song_drag.hpp"

namespace cantiva {

namespace {
// One tick a frame.
constexpr int kEdgeScrollInterval = 16;
} // namespace

SongDragController::SongDragController(SongListController& songs, QObject* parent)
    : QObject(parent), songs_(&songs) {
    edgeScroll_.setDuration(kEdgeScrollInterval);
    edgeScroll_.setLoopCount(-1);
    connect(&edgeScroll_, &QAbstractAnimation::currentLoopChanged, this, &SongDragController::edgeScrollTick);
    connect(songs_, &SongListController::draggingSongIdChanged, this, &SongDragController::draggingChanged);
}

// The drag of the engine's song list (SongList).
SongDragController* SongDragController::create(QQmlEngine* engine, QJSEngine*) {
    const int songList = qmlTypeId("Cantiva", 1, 0, "SongList");
    auto* songs = engine->singletonInstance<SongListController*>(songList);
    Q_ASSERT(songs);
    return new SongDragController(*songs, engine);
}

void SongDragController::setView(QQuickItem* view) {
    if (view == view_)
        return;
    restoreCacheBuffer();
    view_ = view;
    followView();
    emit viewChanged();
}

void SongDragController::setScroller(QQuickItem* scroller) {
    if (scroller == scroller_)
        return;
    scroller_ = scroller;
    updateEdgeScroll();
    emit scrollerChanged();
}

void SongDragController::setGhost(QQuickItem* ghost) {
    if (ghost == ghost_)
        return;
    ghost_ = ghost;
    emit ghostChanged();
}

void SongDragController::setActive(bool active) {
    if (active == active_)
        return;
    active_ = active;
    updateEdgeScroll();
    emit activeChanged();
}

bool SongDragController::dragging() const {
    return songs_ && !draggedId_.isEmpty() && songs_->draggingSongId() == draggedId_;
}

void SongDragController::grab(QQuickItem* item, QPointF at, const QString& songId, const QString& name) {
    if (!item || !ghost_)
        return;
    QQuickItem* layer = ghost_->parentItem();
    ghost_->setPosition(layer ? item->mapToItem(layer, QPointF(0, 0)) : item->mapToScene(QPointF(0, 0)));
    ghost_->setSize(item->size());
    songId_ = songId;
    name_ = name;
    grabPoint_ = at;
    emit grabbed();
}

void SongDragController::start(QQuickItem* item, const QString& songId) {
    if (!songs_ || !ghost_)
        return;
    disconnect(itemGone_);
    draggedItem_ = item;
    draggedId_ = songId;
    // An item that goes while its song is dragged ends the drag.
    if (item)
        itemGone_ = connect(item, &QObject::destroyed, this, [this, songId] {
            if (songs_ && songs_->draggingSongId() == songId)
                songs_->endDrag();
        });
    songs_->startDrag(songId);
    setActive(true);
}

void SongDragController::moveTo(QPointF scenePos) {
    pointer_ = scenePos;
}

void SongDragController::release(QPointF scenePos) {
    pointer_ = scenePos;
    finish(true);
}

void SongDragController::cancel() {
    finish(false);
}

// The drop goes to the song under the pointer now: the list may have scrolled under a still
// pointer, which the drop areas would not have seen.
void SongDragController::finish(bool dropped) {
    const QString target = active_ && dropped ? songAt(pointer_) : QString();
    setActive(false);
    if (!songs_)
        return;
    if (!target.isEmpty())
        songs_->dropOn(target, QString());
    else
        songs_->endDrag();
}

QString SongDragController::songAt(QPointF scenePos) const {
    if (!view_)
        return {};
    const QPointF local = view_->mapFromScene(scenePos);
    if (local.y() < 0 || local.y() >= view_->height())
        return {};
    auto* content = view_->property("contentItem").value<QQuickItem*>();
    if (!content)
        return {};
    const QPointF at = content->mapFromScene(scenePos);
    QQuickItem* hit = nullptr;
    QMetaObject::invokeMethod(view_, "itemAt", Q_RETURN_ARG(QQuickItem*, hit), Q_ARG(qreal, at.x()),
                              Q_ARG(qreal, at.y()));
    return hit ? hit->property("songId").toString() : QString();
}

void SongDragController::draggingChanged() {
    const bool on = dragging();
    if (!on && active_)
        setActive(false);
    followView();
    if (!on)
        restoreCacheBuffer();
    updateEdgeScroll();
}

// While a song is dragged, the view's scrolling is watched for the dragged item's sake.
void SongDragController::followView() {
    disconnect(followScroll_);
    if (view_ && dragging())
        followScroll_ = connect(view_, SIGNAL(contentYChanged()), this, SLOT(keepDraggedItem()));
}

void SongDragController::updateEdgeScroll() {
    const bool run = active_ && dragging() && scroller_;
    if (!run)
        edgeScroll_.stop();
    else if (edgeScroll_.state() != QAbstractAnimation::Running)
        edgeScroll_.start();
}

// Held near the top or bottom edge of the scroller's window, the drag scrolls it. The picture
// stays under the still pointer.
void SongDragController::edgeScrollTick() {
    if (!scroller_)
        return;
    const songs::ScrollView view{
        scroller_->property("contentY").toReal(),      scroller_->property("originY").toReal(),
        scroller_->property("contentHeight").toReal(), scroller_->property("topMargin").toReal(),
        scroller_->property("bottomMargin").toReal(),  scroller_->height(),
    };
    const qreal next = songs::edgeScrolled(view, scroller_->mapFromScene(pointer_).y());
    if (next == view.contentY)
        return;
    const QPointF before = ghost_ ? ghost_->mapToScene(QPointF(0, 0)) : QPointF();
    scroller_->setProperty("contentY", next);
    if (ghost_)
        ghost_->setPosition(ghost_->position() + before - ghost_->mapToScene(QPointF(0, 0)));
}

// The dragged song's item holds the pointer and its picture, so it must outlive scrolling out of
// sight: the list keeps items that far from its window while the drag lasts.
void SongDragController::keepDraggedItem() {
    if (!view_ || !draggedItem_)
        return;
    const int cacheBuffer = view_->property("cacheBuffer").toInt();
    const int kept = songs::cacheBufferKeeping(cacheBuffer, draggedItem_->mapToItem(view_, QPointF(0, 0)).y(),
                                               view_->height());
    if (kept == cacheBuffer)
        return;
    if (cacheBefore_ < 0)
        cacheBefore_ = cacheBuffer;
    view_->setProperty("cacheBuffer", kept);
}

void SongDragController::restoreCacheBuffer() {
    if (view_ && cacheBefore_ >= 0)
        view_->setProperty("cacheBuffer", cacheBefore_);
    cacheBefore_ = -1;
}

} // namespace cantiva
