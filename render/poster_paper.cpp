// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/poster_paper.hpp"

#include <QBuffer>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>

#include "core/files/file_writer.hpp"
#include "core/poster/poster_pages.hpp"
#include "render/css_color.hpp"
#include "render/pdf_repair.hpp"

namespace cantiva {

namespace {
// Turns a laid-out poster into paper pages. The poster is scaled to the printable width, cut into
// row ranges by the paginator, and each range is painted by the shared painter above a strip kept
// for the page number. PDF export runs this same page loop against a writer in memory, then passes
// the bytes and the layout's texts to the text repair step. Errors travel as strings, where an
// empty one means success.
constexpr double kMarginMm = 12;
constexpr double kPageNumberBandMm = 8; // at the foot of the printable area
constexpr double kPageNumberPoints = 8;
constexpr int kPdfResolution = 600;
} // namespace

namespace {
// Every text the pages show, so that the PDF's text map keeps what was really drawn.
QString drawnText(const poster::PosterLayout& layout) {
    // The page-number characters are seeded here because that line is drawn by the page loop and
    // is not part of the layout.
    QString text = QStringLiteral("第页/0123456789 ");
    const auto add = [&text](const std::string& s) { text += QString::fromStdString(s); };
    add(layout.smallHeading.text);
    for (const poster::TextBox& line : layout.nameLines)
        add(line.text);
    add(layout.heart.text);
    for (const poster::LegendItem& item : layout.legend)
        add(item.text);
    for (const poster::PosterLineBlock& block : layout.lines) {
        for (const poster::PosterCell& cell : block.cells)
            add(cell.shown);
        for (const auto* labels : {&block.markLabels, &block.noteLabels})
            for (const poster::PosterLabel& label : *labels)
                add(label.text);
    }
    add(layout.footer.text);
    return text;
}
} // namespace

QPageSize defaultPaperSize() {
    // Only the US system selects Letter; a UK imperial locale still gets A4.
    return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                        : QPageSize::A4);
}

QPageLayout posterPageLayout(const QPageSize& size) {
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                       QPageLayout::Millimeter);
}

QString paintPosterPages(QPagedPaintDevice& device, const poster::PosterLayout& layout,
                         const PosterFonts& fonts, int* pageCount) {
    const double dpi = device.logicalDpiY();
    const double width = device.width(), height = device.height();
    // Millimetres to device pixels: at 600 dpi the 8 mm strip is 600 * 8 / 25.4, about 189 pixels.
    const double band = dpi * kPageNumberBandMm / 25.4;
    const double posterWidth = std::max(1, layout.exportWidth());
    // One factor serves both axes, so a tall poster runs onto more pages instead of shrinking.
    // Dividing the usable height by it gives the paginator its limit in poster pixels.
    const double scale = width / posterWidth;
    if (width <= 0 || height <= band || scale <= 0)
        return QStringLiteral("纸张太小");
    const std::vector<poster::PageRows> pages = poster::paginatePoster(layout, (height - band) / scale);

    QPainter p;
    if (!p.begin(&device))
        return QStringLiteral("无法开始打印");
    const QPageLayout page = device.pageLayout();
    // The painter's origin is the corner of the printable area, so the sheet is shifted to
    // negative coordinates, about -283 for 12 mm at 600 dpi. Filling it colours the margins too.
    const QRectF paper = QRectF(page.fullRectPixels(static_cast<int>(dpi)))
                             .translated(-QPointF(page.paintRectPixels(static_cast<int>(dpi)).topLeft()));
    const QColor background = cssColor(kPosterBackground);
    QFont numberFont = fonts.footer;
    numberFont.setLetterSpacing(QFont::PercentageSpacing, 100);
    numberFont.setCapitalization(QFont::MixedCase);
    // Points to device pixels: 8 pt at 600 dpi is 66.7, rounded to 67.
    numberFont.setPixelSize(std::max(1, qRound(dpi * kPageNumberPoints / 72)));
    const QColor numberColour = cssColor("#73482f85");

    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Beginning the painter already opened the first page, so only later ones are requested.
        if (i > 0 && !device.newPage()) {
            p.end();
            return QStringLiteral("无法开始新的一页");
        }
        p.fillRect(paper, background);
        const poster::PageRows& rows = pages[i];
        p.save();
        // Set before scaling, hence in device pixels. Without it, the background and blocks
        // crossing the cut would spill into the number strip.
        p.setClipRect(QRectF(0, 0, width, (rows.bottom - rows.top) * scale));
        p.scale(scale, scale);
        // Applied inside the scale, so poster row y lands at (y - rows.top) * scale.
        p.translate(0, -rows.top);
        paintPoster(p, layout, fonts, QRectF(0, rows.top, posterWidth, rows.bottom - rows.top));
        p.restore();
        p.setFont(numberFont);
        p.setPen(numberColour);
        p.drawText(QRectF(0, height - band, width, band), Qt::AlignCenter,
                   QStringLiteral("第 %1 / %2 页").arg(i + 1).arg(pages.size()));
    }
    if (!p.end())
        return QStringLiteral("无法完成打印");
    // Reached only on success; after an error the caller's count is untouched.
    if (pageCount)
        *pageCount = static_cast<int>(pages.size());
    return {};
}

PosterPdf renderPosterPdf(const poster::PosterLayout& layout, const PosterFonts& fonts, const QPageSize& size,
                          const QString& title) {
    PosterPdf out;
    QBuffer buffer(&out.bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The scope destroys the writer before its buffer is closed and the bytes are used.
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(posterPageLayout(size));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Cantiva"));
        out.error = paintPosterPages(writer, layout, fonts, &out.pageCount);
    }
    buffer.close();
    // A failed run may have written part of a document, which is dropped.
    if (!out.error.isEmpty()) {
        out.bytes.clear();
        return out;
    }
    out.bytes = repairPdfText(out.bytes, drawnText(layout));
    return out;
}

std::optional<QString> savePdfFile(const QString& path, const QByteArray& bytes, LinkPolicy links) {
    const auto error = saveFileBytes(path.toStdString(),
                                     std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                               static_cast<std::size_t>(bytes.size())),
                                     "PDF", links);
    return error ? std::optional(QString::fromStdString(*error)) : std::nullopt;
}

std::optional<QPageSize> paperSizeNamed(const QString& name) {
    if (name.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0)
        return QPageSize(QPageSize::A4);
    if (name.compare(QLatin1String("Letter"), Qt::CaseInsensitive) == 0)
        return QPageSize(QPageSize::Letter);
    return std::nullopt;
}

} // namespace cantiva
