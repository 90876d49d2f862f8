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
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/dialogs/dialog_service.hpp"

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

    bool isExporting() const { return png_.active; }
    bool isExportingPdf() const { return pdf_.active; }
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
    // What a render made: the file's bytes, or why there are none.
    struct Made {
        std::shared_ptr<const QByteArray> bytes;
        QString error;
    };
    // One kind of file the poster is exported as.
    struct Job {
        QString format;             // "PNG", "PDF": named in the dialog's title and the failure logged
        FileFilter filter;          // of the save dialog
        QString fileName;           // proposed in it
        std::function<Made()> make; // off the UI thread: nothing of this object
        // Writes the bytes to the path chosen; the error text when it could not.
        std::function<std::optional<QString>(const QString& path, const QByteArray& bytes)> write;
    };
    // An export under way of one kind: its flag for QML, and the signals that tell its end.
    struct Run {
        using Signal = void (PosterController::*)();
        Run(Signal changedSignal, Signal finishedSignal) : changed(changedSignal), finished(finishedSignal) {}
        bool active = false;
        QFutureWatcher<Made> watcher;
        Signal changed;
        Signal finished;
    };
    QString startFolder() const; // where the save dialog opens
    // One flow for every kind: rendered off the UI thread, then the save dialog, the write and
    // the message box; the run's flag stays set until everything has happened.
    void start(Run& run, Job job);
    void made(Run& run, const Job& job, const Made& made);
    QString failure(const Job& job, const QString& error) const; // logged, and the box's text
    void end(Run& run, const QString& message);
    std::optional<QString> writePng(const QString& path, const QByteArray& dataUrl);
    void finishPrint(const QString& message);

    QPointer<AppState> state_;
    Run png_{&PosterController::isExportingChanged, &PosterController::exportFinished};
    Run pdf_{&PosterController::isExportingPdfChanged, &PosterController::pdfExportFinished};
    std::unique_ptr<QPrinter> printer_; // while the print dialog is open or pages are printed
    QString lastFolder_;                // of the last export written in this run
};

} // namespace cantiva
