// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The song list's actions and view state for QML. The view state is the core's SongListView;
// each action runs one of its transitions, commits the library to AppState once when the action
// changes it, and notifies each property that changed. The view state itself is never stored.
#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/state/song_list_model.hpp"
#include "core/songs/song_list_view.hpp"

class QQmlEngine;
class QJSEngine;

namespace cantiva {

class AppState;

class SongListController : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SongList)
    QML_SINGLETON
    Q_PROPERTY(QAbstractItemModel* model READ model CONSTANT)
    Q_PROPERTY(QString openMenuSongId READ openMenuSongId NOTIFY openMenuSongIdChanged)
    Q_PROPERTY(QString draggingSongId READ draggingSongId NOTIFY draggingSongIdChanged)
    Q_PROPERTY(QString inlineRenameSongId READ inlineRenameSongId NOTIFY inlineRenameSongIdChanged)
    Q_PROPERTY(QString headerRenameSongId READ headerRenameSongId NOTIFY headerRenameSongIdChanged)
    Q_PROPERTY(DialogMode songDialogMode READ songDialogMode NOTIFY songDialogModeChanged)
    // The name the dialog's name field starts with.
    Q_PROPERTY(QString dialogSeedName READ dialogSeedName NOTIFY dialogSeedNameChanged)
    Q_PROPERTY(QString pendingDeleteSongId READ pendingDeleteSongId NOTIFY pendingDeleteSongIdChanged)
    Q_PROPERTY(QString pendingDeleteName READ pendingDeleteName NOTIFY pendingDeleteNameChanged)
    // The search field's text; while it is not empty the model holds only the songs it finds and
    // songs cannot be dragged.
    Q_PROPERTY(QString searchQuery READ searchQuery NOTIFY searchQueryChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY searchQueryChanged)
    // The platform's keys for finding (Ctrl+F), which show and focus the search field.
    Q_PROPERTY(QVariantList findKeys READ findKeys CONSTANT)
    Q_PROPERTY(bool searchFieldShown READ searchFieldShown NOTIFY searchFieldShownChanged)
    Q_PROPERTY(bool activeIsFavorite READ activeIsFavorite NOTIFY activeSongChanged)
    Q_PROPERTY(bool activeIsPinned READ activeIsPinned NOTIFY activeSongChanged)

public:
    // The song dialog: closed, adding a song, or renaming the active one.
    enum class DialogMode { Closed, Add, Rename };
    Q_ENUM(DialogMode)

    explicit SongListController(AppState& state, QObject* parent = nullptr);
    static SongListController* create(QQmlEngine*, QJSEngine*);

    QAbstractItemModel* model() { return &model_; }
    QString openMenuSongId() const;
    QString draggingSongId() const;
    QString inlineRenameSongId() const;
    QString headerRenameSongId() const;
    DialogMode songDialogMode() const;
    QString dialogSeedName() const;
    QString pendingDeleteSongId() const;
    QString pendingDeleteName() const;
    QString searchQuery() const;
    bool searching() const { return !view_.searchQuery.empty(); }
    static QVariantList findKeys();
    bool searchFieldShown() const;
    bool activeIsFavorite() const;
    bool activeIsPinned() const;

    // A click on a song's main button (ignored on the song being renamed inline).
    Q_INVOKABLE void select(const QString& songId);

    Q_INVOKABLE void toggleMenu(const QString& songId);
    Q_INVOKABLE void closeMenu();

    Q_INVOKABLE void startInlineRename(const QString& songId);
    Q_INVOKABLE void commitInlineRename(const QString& draft);
    Q_INVOKABLE void cancelInlineRename();
    Q_INVOKABLE void startHeaderRename();
    Q_INVOKABLE void commitHeaderRename(const QString& draft);
    Q_INVOKABLE void cancelHeaderRename();

    Q_INVOKABLE void openAddDialog();
    Q_INVOKABLE void openRenameDialog(const QString& songId);
    // Returns true when the dialog closed; a blank name shows "请输入歌曲名称" and keeps it open.
    Q_INVOKABLE bool submitDialog(const QString& nameDraft, const QString& lyricsDraft);
    Q_INVOKABLE void cancelDialog();

    Q_INVOKABLE void toggleFavorite(const QString& songId);
    Q_INVOKABLE void togglePin(const QString& songId);

    Q_INVOKABLE void requestDelete(const QString& songId);
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();

    Q_INVOKABLE void setSearchQuery(const QString& query);
    // The find key: the search field shows from now on.
    Q_INVOKABLE void useFind();
    Q_INVOKABLE int rowOf(const QString& songId) const { return model_.rowOf(songId); }
    Q_INVOKABLE QString songIdAt(int row) const { return model_.songIdAt(row); }

    Q_INVOKABLE void startDrag(const QString& songId);
    // A drop on the item of `targetId`; `text` is the drag's plain text ("" for none).
    Q_INVOKABLE void dropOn(const QString& targetId, const QString& text);
    Q_INVOKABLE void endDrag();

signals:
    void openMenuSongIdChanged();
    void draggingSongIdChanged();
    void inlineRenameSongIdChanged();
    void headerRenameSongIdChanged();
    void songDialogModeChanged();
    void dialogSeedNameChanged();
    void pendingDeleteSongIdChanged();
    void pendingDeleteNameChanged();
    void searchQueryChanged();
    void searchFieldShownChanged();
    void activeSongChanged();

private:
    void setView(songs::SongListView next);
    void notifySearchFieldShown();
    // The next view, then the library (once), then the selection; a message changes nothing else.
    void apply(songs::SongListStep step);

    AppState& state_;
    SongListModel model_;
    songs::SongListView view_;
    bool searchFieldShown_ = false; // as last notified
};

} // namespace cantiva
