// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/poster/poster_controller.hpp"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QtConcurrent/QtConcurrentRun>

#include "app/dialogs/save_folder.hpp"
#include "app/state/app_state.hpp"
#include "core/poster/poster_model.hpp"
#include "qtcore/log_categories.hpp"
#include "render/poster_fonts.hpp"
#include "render/poster_paper.hpp"
#include "render/poster_renderer.hpp"

namespace cantiva {

PosterController::PosterController(AppState* state, QObject* parent) : QObject(parent), state_(state) {}

// Disconnecting comes first, so that a render finishing during the wait cannot call made() on an
// object being destroyed.
PosterController::~PosterController() {
    // A picture still being made refers to nothing of this object, but its result has nowhere to go.
    for (Run* run : {&png_, &pdf_}) {
        run->watcher.disconnect(this);
        // Blocks until a render under way has ended; with none started it returns at once.
        run->watcher.waitForFinished();
    }
}

// The constructor needs the AppState, so QML obtains the singleton through this factory. The
// pointer may be null or become null later, hence the checks of state_ throughout.
PosterController* PosterController::create(QQmlEngine*, QJSEngine*) {
    return new PosterController(AppState::instance());
}

// Takes the layout and fonts here, on the caller's thread, and passes them to the worker as shared
// immutable data. The write step does use this object, but it runs only from the save dialog's
// callback in made().
void PosterController::exportPoster() {
    if (!state_)
        return;
    if (!state_->posterPreviewOpen()) {
        state_->dialogs().showMessage(QStringLiteral("导出失败：找不到海报预览区域"));
        return;
    }
    if (png_.active)
        return; // one export at a time

    // The picture shows the poster as it stands now; later edits do not reach it.
    const Song& song = state_->active();
    auto layout = std::make_shared<const poster::PosterLayout>(layoutPosterWithFonts(song));
    auto fonts = std::make_shared<const PosterFonts>(PosterFonts::resolve());
    start(png_,
          {QStringLiteral("PNG"),
           {QStringLiteral("PNG 图片"), {QStringLiteral("png")}},
           QString::fromStdString(poster::posterFileName(song.name)),
           [layout, fonts]() -> Made {
               const PosterPng png = renderPosterPng(*layout, *fonts);
               // Empty bytes mean failure: the null pointer returned here is what made() tests,
               // and the error text travels beside it.
               if (png.bytes.empty())
                   return {nullptr, png.error};
               // The result is the data URL's text, not the raw PNG, because that is the form
               // writePng passes on.
               return {std::make_shared<const QByteArray>(QByteArray::fromStdString(pngDataUrl(png.bytes))),
                       {}};
           },
           [this](const QString& path, const QByteArray& dataUrl) { return writePng(path, dataUrl); }});
}

// Through the host's save_png_base64 command, which takes the picture as a data URL.
std::optional<QString> PosterController::writePng(const QString& path, const QByteArray& dataUrl) {
    if (!state_)
        return std::nullopt;
    const CommandReply reply = state_->host().invoke(
        "save_png_base64",
        json::Value::object()
            .set("filePath", path.toStdString())
            .set("base64Data",
                 std::string_view(dataUrl.constData(), static_cast<std::size_t>(dataUrl.size()))));
    // Only the CommandError alternative of the reply counts as a failure; its text ends up in the
    // message box through failure().
    if (const auto* error = std::get_if<CommandError>(&reply))
        return QString::fromStdString(error->text);
    return std::nullopt;
}

QString PosterController::startFolder() const {
    return lastFolder_.isEmpty() ? defaultSaveFolder() : lastFolder_;
}

// Callers must have checked that the run is not active, since the run has a single watcher. The
// flag is set before its signal so that QML reads the new value.
void PosterController::start(Run& run, Job job) {
    run.active = true;
    emit(this->*run.changed)();
    // Drops the handler of the previous export, which would otherwise fire again with its old job.
    run.watcher.disconnect(this);
    // Copied before the job is moved into the handler below; the worker gets this copy and the
    // handler keeps the rest of the job.
    auto make = job.make;
    // Connected before setFuture so that even a very quick render is noticed. Capturing run by
    // reference is sound because both runs are members of this object, which is also the
    // connection's context.
    connect(&run.watcher, &QFutureWatcher<Made>::finished, this,
            [this, &run, job = std::move(job)] { made(run, job, run.watcher.result()); });
    run.watcher.setFuture(QtConcurrent::run(std::move(make)));
}

// Runs when the render has ended. Each path through here and through the dialog's callback must
// reach end(), or the run would stay active and block further exports; the one exception is a
// controller that no longer exists.
void PosterController::made(Run& run, const Job& job, const Made& made) {
    if (!made.bytes) {
        end(run, failure(job, made.error));
        return;
    }
    if (!state_) {
        end(run, {});
        return;
    }
    // The controller may be gone by the time the dialog answers. The run lives inside it, so self
    // is checked before run is touched, while the captured shared pointer keeps the bytes alive.
    QPointer<PosterController> self(this);
    state_->dialogs().requestSaveFile(QStringLiteral("导出 ") + job.format,
                                      QDir(startFolder()).filePath(job.fileName), {job.filter},
                                      [self, &run, job, bytes = made.bytes](std::optional<QString> path) {
                                          if (!self)
                                              return;
                                          if (!path || path->isEmpty()) {
                                              self->end(run, {}); // cancelled: nothing written, nothing said
                                              return;
                                          }
                                          if (const auto error = job.write(*path, *bytes)) {
                                              self->end(run, self->failure(job, *error));
                                              return;
                                          }
                                          // Only a successful write moves the folder: saving to
                                          // /home/a/x.png makes /home/a the next start folder,
                                          // while a cancelled or failed save leaves it alone.
                                          self->lastFolder_ = QFileInfo(*path).absolutePath();
                                          self->end(run, QStringLiteral("导出成功"));
                                      });
}

QString PosterController::failure(const Job& job, const QString& error) const {
    qCWarning(lcExport).noquote() << QStringLiteral("导出 ") + job.format + QStringLiteral(" 失败：") + error;
    return QStringLiteral("导出失败：") + error;
}

// An empty message ends the run silently. The flag is cleared before either signal, so a handler
// of the finished signal can start the next export at once.
void PosterController::end(Run& run, const QString& message) {
    if (!message.isEmpty() && state_)
        state_->dialogs().showMessage(message);
    run.active = false;
    emit(this->*run.changed)();
    emit(this->*run.finished)();
}

void PosterController::printPoster() {
    // A non-null printer_ doubles as the isPrinting flag, so a second call during printing does
    // nothing.
    if (!state_ || printer_)
        return;
    // Kept as a member because the dialog receives a reference to it and the callback paints on it
    // after this method may have returned.
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageLayout(posterPageLayout(defaultPaperSize()));
    printer_->setDocName(QString::fromStdString(state_->active().name));
    printer_->setCreator(QStringLiteral("Cantiva"));
    emit isPrintingChanged();
    QPointer<PosterController> self(this);
    state_->dialogs().requestPrint(*printer_, [self](bool accepted) {
        if (!self)
            return;
        if (!accepted || !self->state_) {
            self->finishPrint({}); // cancelled: nothing printed, nothing said
            return;
        }
        // The pages show the poster as it stands when the dialog closes.
        const poster::PosterLayout layout = layoutPosterWithFonts(self->state_->active());
        // Unlike the exports, the pages are painted right here in the callback and not on a
        // worker. An empty error means success, which shows no message.
        const QString error = paintPosterPages(*self->printer_, layout, PosterFonts::resolve());
        self->finishPrint(error.isEmpty() ? QString() : QStringLiteral("打印失败：") + error);
    });
}

// The printer goes first, so that isPrinting already reads false when the signals are emitted.
void PosterController::finishPrint(const QString& message) {
    printer_.reset();
    if (!message.isEmpty() && state_)
        state_->dialogs().showMessage(message);
    emit isPrintingChanged();
    emit printFinished();
}

// Uses its own run, so a PDF can be made while a PNG export is still going on. It does not ask for
// the preview to be open.
void PosterController::exportPdf() {
    if (!state_ || pdf_.active)
        return;
    const Song& song = state_->active();
    QString fileName = QString::fromStdString(poster::posterFileName(song.name));
    // Swaps the picture's extension: "Song.png" becomes "Song.pdf", and a name without ".png" just
    // gains the new ending.
    if (fileName.endsWith(QStringLiteral(".png")))
        fileName.chop(4);
    fileName += QStringLiteral(".pdf");
    auto layout = std::make_shared<const poster::PosterLayout>(layoutPosterWithFonts(song));
    auto fonts = std::make_shared<const PosterFonts>(PosterFonts::resolve());
    // The title is copied into the closure, because song refers to application state that may
    // change while the worker renders.
    start(pdf_, {QStringLiteral("PDF"),
                 {QStringLiteral("PDF 文档"), {QStringLiteral("pdf")}},
                 fileName,
                 [layout, fonts, title = QString::fromStdString(song.name)]() -> Made {
                     PosterPdf pdf = renderPosterPdf(*layout, *fonts, defaultPaperSize(), title);
                     if (pdf.bytes.isEmpty())
                         return {nullptr, pdf.error};
                     return {std::make_shared<const QByteArray>(std::move(pdf.bytes)), {}};
                 },
                 [](const QString& path, const QByteArray& bytes) { return savePdfFile(path, bytes); }});
}

} // namespace cantiva
