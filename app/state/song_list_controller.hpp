// The song list's actions and view state (open menu, renames in progress, dialog, pending
// deletion, drag). Actions run the song operations of the core and commit the result to AppState
// once; the view state itself is never stored.
#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/state/song_list_model.hpp"

class QQmlEngine;
class QJSEngine;

namespace cantiva {

class AppState;

class SongListController : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SongList)
    QML_SINGLETON
    Q_PROPERTY(QAbstractItemModel* model READ model CONSTANT)
    Q_PROPERTY(QString openMenuSongId READ openMenuSongId NOTIFY viewStateChanged)
    Q_PROPERTY(QString draggingSongId READ draggingSongId NOTIFY viewStateChanged)
    Q_PROPERTY(QString inlineRenameSongId READ inlineRenameSongId NOTIFY viewStateChanged)
    Q_PROPERTY(QString headerRenameSongId READ headerRenameSongId NOTIFY viewStateChanged)
    // "", "add" or "rename"
    Q_PROPERTY(QString songDialogMode READ songDialogMode NOTIFY viewStateChanged)
    // The name the dialog's name field starts with.
    Q_PROPERTY(QString dialogSeedName READ dialogSeedName NOTIFY viewStateChanged)
    Q_PROPERTY(QString pendingDeleteSongId READ pendingDeleteSongId NOTIFY viewStateChanged)
    Q_PROPERTY(QString pendingDeleteName READ pendingDeleteName NOTIFY viewStateChanged)
    Q_PROPERTY(bool activeIsFavorite READ activeIsFavorite NOTIFY activeSongChanged)
    Q_PROPERTY(bool activeIsPinned READ activeIsPinned NOTIFY activeSongChanged)

public:
    explicit SongListController(AppState& state, QObject* parent = nullptr);
    static SongListController* create(QQmlEngine*, QJSEngine*);

    QAbstractItemModel* model() { return &model_; }
    QString openMenuSongId() const { return openMenu_; }
    QString draggingSongId() const { return dragging_; }
    QString inlineRenameSongId() const { return inlineRename_; }
    QString headerRenameSongId() const { return headerRename_; }
    QString songDialogMode() const { return dialogMode_; }
    QString dialogSeedName() const { return dialogSeed_; }
    QString pendingDeleteSongId() const { return pendingDelete_; }
    QString pendingDeleteName() const;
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

    Q_INVOKABLE void startDrag(const QString& songId);
    // A drop on the item of `targetId`; `text` is the drag's plain text ("" for none).
    Q_INVOKABLE void dropOn(const QString& targetId, const QString& text);
    Q_INVOKABLE void endDrag();

signals:
    void viewStateChanged();
    void activeSongChanged();

private:
    void setView(QString& field, const QString& value);

    AppState& state_;
    SongListModel model_;
    QString openMenu_, dragging_, inlineRename_, headerRename_, dialogMode_, dialogSeed_, pendingDelete_;
};

} // namespace cantiva
