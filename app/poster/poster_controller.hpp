// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The poster export: renders the previewed poster off the UI thread, asks for a destination,
// hands the picture to the host's file writer and reports the outcome in message boxes. Also the
// poster on paper: printed through the platform's print dialog, or written as a PDF.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <string>

class QPrinter;
class QQmlEngine;
class QJSEngine;

namespace cantiva {

class AppState;

class PosterController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isExporting READ isExporting NOTIFY isExportingChanged)
    Q_PROPERTY(bool isExportingPdf READ isExportingPdf NOTIFY isExportingPdfChanged)
    Q_PROPERTY(bool isPrinting READ isPrinting NOTIFY isPrintingChanged)

public:
    explicit PosterController(AppState* state, QObject* parent = nullptr);
    ~PosterController() override;
    static PosterController* create(QQmlEngine*, QJSEngine*);

    bool isExporting() const { return exporting_; }
    bool isExportingPdf() const { return exportingPdf_; }
    bool isPrinting() const { return printer_ != nullptr; }

    // `exportPoster`: the picture of the poster as it stands now, then the save dialog, the write and
    // the message box. Returns at once; isExporting stays set until everything has happened.
    Q_INVOKABLE void exportPoster();
    // The print dialog, then the pages on the printer chosen.
    Q_INVOKABLE void printPoster();
    // The pages of the poster as it stands now in a PDF: made off the UI thread, then the save
    // dialog and the write.
    Q_INVOKABLE void exportPdf();

signals:
    void isExportingChanged();
    void exportFinished(); // after isExporting has been cleared
    void isExportingPdfChanged();
    void pdfExportFinished();
    void isPrintingChanged();
    void printFinished();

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

    struct Pdf {
        std::shared_ptr<const QByteArray> bytes;
        QString error;
    };
    void withPdf(const Pdf& pdf, const QString& fileName);
    void savePdf(const QString& path, const std::shared_ptr<const QByteArray>& bytes);
    void finishPdf(const QString& message);
    void finishPrint(const QString& message);

    QPointer<AppState> state_;
    QFutureWatcher<Picture> watcher_;
    QFutureWatcher<Pdf> pdfWatcher_;
    std::unique_ptr<QPrinter> printer_; // while the print dialog is open or pages are printed
    bool exporting_ = false;
    bool exportingPdf_ = false;
    QString lastFolder_; // of the last export written in this run
};

} // namespace cantiva
