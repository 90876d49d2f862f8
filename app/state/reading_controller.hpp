// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The readings dialog's state: whether it is open, for the selection or the whole song, the kind
// of reading (kept for the run) and the pick of each character; saving adds them in one change.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

#include "app/state/annotation_list_model.hpp"
#include "app/state/reading_row_model.hpp"

namespace cantiva {

class AppState;

class ReadingController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool open READ open NOTIFY openChanged)
    Q_PROPERTY(bool jyutping READ jyutping WRITE setJyutping NOTIFY jyutpingChanged)
    Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
    // Why the last typed reading was refused; empty when it was taken.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    explicit ReadingController(AppState* state, QObject* parent = nullptr);
    static ReadingController* create(QQmlEngine*, QJSEngine*);

    bool open() const { return open_; }
    bool jyutping() const { return kind_ == ReadingKind::Jyutping; }
    void setJyutping(bool jyutping);
    QAbstractItemModel* rows() { return &model_; }
    QString error() const { return error_; }

    // For the selected characters (nothing without a selection); the floating menu hides.
    Q_INVOKABLE void openForSelection();
    // For every character of the lyrics, a row per line.
    Q_INVOKABLE void openForSong();
    Q_INVOKABLE void close();
    Q_INVOKABLE void pick(int index, int candidate);
    // A reading typed for the character at `index`: picked when it is one, else the refusal
    // (also in `error`) and nothing changed.
    Q_INVOKABLE QString type(int index, const QString& text);
    Q_INVOKABLE void save();

signals:
    void openChanged();
    void jyutpingChanged();
    void errorChanged();

private:
    void rebuild();
    bool stillShowing() const; // the active song and its lyrics are those the rows were made from
    void setOpen(bool open);
    void setError(const QString& error);

    AppState* state_;
    bool open_ = false;
    bool wholeSong_ = false;
    std::string songId_;
    std::string lyrics_; // the lyrics the rows were made from
    std::vector<CharKey> keys_;
    ReadingKind kind_ = ReadingKind::Pinyin;
    std::vector<ReadingRow> rows_;
    ReadingRowModel model_;
    QString error_;
};

} // namespace cantiva
