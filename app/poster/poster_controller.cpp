// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/poster/poster_controller.hpp"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QtConcurrent/QtConcurrentRun>

#include "app/host/save_folder.hpp"
#include "app/logging/log_categories.hpp"
#include "app/state/app_state.hpp"
#include "core/poster/poster_model.hpp"
#include "render/poster_fonts.hpp"
#include "render/poster_paper.hpp"
#include "render/poster_renderer.hpp"

namespace cantiva {

PosterController::PosterController(AppState* state, QObject* parent) : QObject(parent), state_(state) {}

PosterController::~PosterController() {
    // A picture still being made refers to nothing of this object, but its result has nowhere to go.
    watcher_.disconnect(this);
    watcher_.waitForFinished();
    pdfWatcher_.disconnect(this);
    pdfWatcher_.waitForFinished();
}

PosterController* PosterController::create(QQmlEngine*, QJSEngine*) {
    return new PosterController(AppState::instance());
}

void PosterController::setExporting(bool on) {
    if (exporting_ == on)
        return;
    exporting_ = on;
    emit isExportingChanged();
}

void PosterController::exportPoster() {
    if (!state_)
        return;
    if (!state_->posterPreviewOpen()) {
        state_->dialogs().showMessage(QStringLiteral("导出失败：找不到海报预览区域"));
        return;
    }
    if (exporting_)
        return; // one export at a time
    setExporting(true);

    // The picture shows the poster as it stands now; later edits do not reach it.
    const Song& song = state_->active();
    const QString fileName = QString::fromStdString(poster::posterFileName(song.name));
    auto layout = std::make_shared<const poster::PosterLayout>(layoutPosterWithFonts(song));
    auto fonts = std::make_shared<const PosterFonts>(PosterFonts::resolve());

    watcher_.disconnect(this);
    connect(&watcher_, &QFutureWatcher<Picture>::finished, this,
            [this, fileName] { withPicture(watcher_.result(), fileName); });
    watcher_.setFuture(QtConcurrent::run([layout, fonts]() -> Picture {
        const PosterPng png = renderPosterPng(*layout, *fonts);
        if (png.bytes.empty())
            return {nullptr, png.error};
        return {std::make_shared<const std::string>(pngDataUrl(png.bytes)), {}};
    }));
}

QString PosterController::startFolder() const {
    return lastFolder_.isEmpty() ? defaultSaveFolder() : lastFolder_;
}

void PosterController::withPicture(const Picture& picture, const QString& fileName) {
    if (!picture.dataUrl) {
        fail(picture.error);
        return;
    }
    if (!state_) {
        finish();
        return;
    }
    QPointer<PosterController> self(this);
    const auto dataUrl = picture.dataUrl;
    state_->dialogs().requestSaveFile(QStringLiteral("导出 PNG"), QDir(startFolder()).filePath(fileName),
                                      {FileFilter{QStringLiteral("PNG 图片"), {QStringLiteral("png")}}},
                                      [self, dataUrl](std::optional<QString> path) {
                                          if (!self)
                                              return;
                                          if (!path || path->isEmpty())
                                              self->finish(); // cancelled: nothing written, nothing said
                                          else
                                              self->save(*path, dataUrl);
                                      });
}

void PosterController::save(const QString& path, const std::shared_ptr<const std::string>& dataUrl) {
    if (!state_) {
        finish();
        return;
    }
    const CommandReply reply =
        state_->host().invoke("save_png_base64", json::Value::object()
                                                     .set("filePath", path.toStdString())
                                                     .set("base64Data", std::string_view(*dataUrl)));
    if (const auto* error = std::get_if<CommandError>(&reply)) {
        fail(QString::fromStdString(error->text));
        return;
    }
    lastFolder_ = QFileInfo(path).absolutePath();
    state_->dialogs().showMessage(QStringLiteral("导出成功"));
    finish();
}

void PosterController::fail(const QString& error) {
    qCWarning(lcExport).noquote() << QStringLiteral("导出 PNG 失败：") + error;
    if (state_)
        state_->dialogs().showMessage(QStringLiteral("导出失败：") + error);
    finish();
}

void PosterController::printPoster() {
    if (!state_ || printer_)
        return;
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
        const QString error = paintPosterPages(*self->printer_, layout, PosterFonts::resolve());
        self->finishPrint(error.isEmpty() ? QString() : QStringLiteral("打印失败：") + error);
    });
}

void PosterController::finishPrint(const QString& message) {
    printer_.reset();
    if (!message.isEmpty() && state_)
        state_->dialogs().showMessage(message);
    emit isPrintingChanged();
    emit printFinished();
}

void PosterController::exportPdf() {
    if (!state_ || exportingPdf_)
        return;
    exportingPdf_ = true;
    emit isExportingPdfChanged();

    const Song& song = state_->active();
    QString fileName = QString::fromStdString(poster::posterFileName(song.name));
    if (fileName.endsWith(QStringLiteral(".png")))
        fileName.chop(4);
    fileName += QStringLiteral(".pdf");
    auto layout = std::make_shared<const poster::PosterLayout>(layoutPosterWithFonts(song));
    auto fonts = std::make_shared<const PosterFonts>(PosterFonts::resolve());
    const QString title = QString::fromStdString(song.name);

    pdfWatcher_.disconnect(this);
    connect(&pdfWatcher_, &QFutureWatcher<Pdf>::finished, this,
            [this, fileName] { withPdf(pdfWatcher_.result(), fileName); });
    pdfWatcher_.setFuture(QtConcurrent::run([layout, fonts, title]() -> Pdf {
        PosterPdf pdf = renderPosterPdf(*layout, *fonts, defaultPaperSize(), title);
        if (pdf.bytes.isEmpty())
            return {nullptr, pdf.error};
        return {std::make_shared<const QByteArray>(std::move(pdf.bytes)), {}};
    }));
}

void PosterController::withPdf(const Pdf& pdf, const QString& fileName) {
    if (!pdf.bytes) {
        finishPdf(QStringLiteral("导出失败：") + pdf.error);
        return;
    }
    if (!state_) {
        finishPdf({});
        return;
    }
    QPointer<PosterController> self(this);
    const auto bytes = pdf.bytes;
    state_->dialogs().requestSaveFile(QStringLiteral("导出 PDF"), QDir(startFolder()).filePath(fileName),
                                      {FileFilter{QStringLiteral("PDF 文档"), {QStringLiteral("pdf")}}},
                                      [self, bytes](std::optional<QString> path) {
                                          if (!self)
                                              return;
                                          if (!path || path->isEmpty())
                                              self->finishPdf({}); // cancelled: nothing written
                                          else
                                              self->savePdf(*path, bytes);
                                      });
}

void PosterController::savePdf(const QString& path, const std::shared_ptr<const QByteArray>& bytes) {
    if (const auto cause = savePdfFile(path, *bytes)) {
        finishPdf(QStringLiteral("导出失败：") + *cause);
        return;
    }
    lastFolder_ = QFileInfo(path).absolutePath();
    finishPdf(QStringLiteral("导出成功"));
}

void PosterController::finishPdf(const QString& message) {
    if (!message.isEmpty() && state_)
        state_->dialogs().showMessage(message);
    exportingPdf_ = false;
    emit isExportingPdfChanged();
    emit pdfExportFinished();
}

void PosterController::finish() {
    setExporting(false);
    emit exportFinished();
}

} // namespace cantiva
