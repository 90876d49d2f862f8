// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The poster export: renders the previewed poster off the UI thread, asks for a destination,
// hands the picture to the host's file writer and reports the outcome in message boxes.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <string>

class QQmlEngine;
class QJSEngine;

namespace cantiva {

class AppState;

class PosterController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isExporting READ isExporting NOTIFY isExportingChanged)

public:
    explicit PosterController(AppState* state, QObject* parent = nullptr);
    ~PosterController() override;
    static PosterController* create(QQmlEngine*, QJSEngine*);

    bool isExporting() const { return exporting_; }

    // `exportPoster`: the picture of the poster as it stands now, then the save dialog, the write and
    // the message box. Returns at once; isExporting stays set until everything has happened.
    Q_INVOKABLE void exportPoster();

signals:
    void isExportingChanged();
    void exportFinished(); // after isExporting has been cleared

private:
    struct Picture {
        std::shared_ptr<const std::string> dataUrl;
        QString error;
    };
    QString startFolder() const; // where the save dialog opens
    void withPicture(const Picture& picture, const QString& fileName);
    void save(const QString& path, const std::shared_ptr<const std::string>& dataUrl);
    void fail(const QString& error);
    void finish();
    void setExporting(bool on);

    QPointer<AppState> state_;
    QFutureWatcher<Picture> watcher_;
    bool exporting_ = false;
    QString lastFolder_; // of the last export written in this run
};

} // namespace cantiva
