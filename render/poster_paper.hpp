// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The poster on paper: printed or written as PDF, page by page at the printable width, with
// "第 N / M 页" at each page's foot. The same painter as the preview and the PNG draws the pages.
#pragma once

#include <QByteArray>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QString>
#include <optional>

#include "core/files/file_writer.hpp"
#include "core/poster/poster_geometry.hpp"
#include "render/poster_painter.hpp"

namespace cantiva {

// Paints every page onto a printer or PDF writer set up by the caller (page size, margins).
// Returns "" on success, else what went wrong.
QString paintPosterPages(QPagedPaintDevice& device, const poster::PosterLayout& layout,
                         const PosterFonts& fonts, int* pageCount = nullptr);

// A4, or Letter where the system's locale measures in US units.
QPageSize defaultPaperSize();

// Portrait pages of `size` with the poster's margins, for printers and PDF writers alike.
QPageLayout posterPageLayout(const QPageSize& size);

struct PosterPdf {
    QByteArray bytes; // empty on failure
    QString error;
    int pageCount = 0;
};
// The poster as a vector PDF: fonts embedded as subsets, the text selectable and searchable.
PosterPdf renderPosterPdf(const poster::PosterLayout& layout, const PosterFonts& fonts, const QPageSize& size,
                          const QString& title);

// Writes the PDF through the file writer (as the pictures are written). Returns nothing on
// success, else the error text ("保存 PDF 失败: Permission denied (os error 13)", …).
std::optional<QString> savePdfFile(const QString& path, const QByteArray& bytes,
                                   LinkPolicy links = LinkPolicy::Follow);

// "A4" or "Letter" (any case); nothing for another name.
std::optional<QPageSize> paperSizeNamed(const QString& name);

} // namespace cantiva
