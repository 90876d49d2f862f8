// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "app/poster/poster_view.hpp"
#include "core/editor/char_keys.hpp"
#include "core/editor/reading_marks.hpp"
#include "core/poster/poster_pages.hpp"
#include "preview_ui.hpp"
#include "render/pdf_repair.hpp"
#include "render/poster_fonts.hpp"
#include "render/poster_paper.hpp"
#include "render/poster_renderer.hpp"
#include "support/eventually.hpp"
#include "support/test_support.hpp"

namespace cantiva {
namespace {

using testing::AppFixture;
using testing::PreviewUi;

constexpr int kDeadlineMs = 120000;

// Lines of lyrics, with a mark on the first character of every third line and a note on the
// second character of every fifth.
Song songOf(int lines, const std::string& markText = "换气") {
    Song s;
    s.id = "paper";
    s.name = "晨光里的小河";
    for (int i = 0; i < lines; ++i)
        s.lyrics += "第" + std::to_string(i + 1) + "行 人一大口心\n";
    for (int i = 0; i < lines; i += 3)
        s.annotations.push_back(Annotation{
            "m" + std::to_string(i), "mark", markText, {makeCharKey(static_cast<std::size_t>(i), 0)}, {}});
    for (int i = 0; i < lines; i += 5)
        s.annotations.push_back(Annotation{
            "n" + std::to_string(i), "note", "轻声", {makeCharKey(static_cast<std::size_t>(i), 1)}, {}});
    return s;
}

void makeActive(AppFixture& f, const Song& song) {
    LibraryState next = f.state->library();
    Song copy = song;
    copy.id = next.songs.at(0).id;
    next.songs.edit(0) = copy;
    f.state->commit(next);
}

// What the whole poster looks like painted at once, over transparency.
QImage wholePoster(const poster::PosterLayout& layout) {
    QImage image(layout.exportWidth(), layout.exportHeight(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintPoster(p, layout, PosterFonts::resolve(), QRectF(image.rect()));
    return image;
}

// Compares the window's rows of the poster area with the whole paint at the same poster rows.
int differingPixels(const QImage& shot, const QImage& whole, QPoint posterOrigin, int firstRow, int rows,
                    int areaWidth) {
    int differing = 0;
    for (int y = firstRow; y < firstRow + rows; ++y)
        for (int x = 0; x < areaWidth; ++x)
            if (shot.pixel(posterOrigin.x() + x, posterOrigin.y() + y - firstRow) != whole.pixel(x, y))
                ++differing;
    return differing;
}

// The preview of a song of `lines` lines, open on its own window.
struct OpenPreview {
    explicit OpenPreview(int lines) {
        makeActive(f, songOf(lines));
        ui = std::make_unique<PreviewUi>(*f.state);
        if (!ui->window)
            return;
        f.state->setPosterPreviewOpen(true);
        QCoreApplication::processEvents();
        view = qobject_cast<PosterView*>(ui->find(QStringLiteral("poster-export-area")));
        flick = ui->find(QStringLiteral("poster-preview-flick"));
    }
    AppFixture f;
    std::unique_ptr<PreviewUi> ui;
    PosterView* view = nullptr;
    QQuickItem* flick = nullptr;
};

TEST(PosterPreviewTiles, ShowTheSamePixelsAsOneWholePaintAcrossTileSeams) {
    OpenPreview p(40);
    ASSERT_TRUE(p.view && p.flick);
    PosterView* view = p.view;
    QQuickItem* flick = p.flick;
    const QImage whole = wholePoster(view->layout()).convertToFormat(QImage::Format_RGB32);

    // At the top (the seam at row 512 in sight), then scrolled over the seam at 1024.
    for (int contentY : {0, 900}) {
        flick->setProperty("contentY", contentY);
        QCoreApplication::processEvents();
        const QImage shot = p.ui->window->grabWindow().convertToFormat(QImage::Format_RGB32);
        const QPoint origin = view->mapToScene(QPointF(0, contentY > 0 ? contentY - view->y() : 0)).toPoint();
        const int firstRow = contentY > 0 ? static_cast<int>(contentY - view->y()) : 0;
        const int shownBottom = static_cast<int>(flick->mapToScene(QPointF(0, flick->height())).y());
        const int rows = std::min<int>(shownBottom - origin.y(), whole.height() - firstRow);
        ASSERT_GT(rows, 300);
        EXPECT_EQ(differingPixels(shot, whole, origin, firstRow, rows, view->areaWidth()), 0) << contentY;
    }
}

TEST(PosterPreviewTiles, ALongPosterKeepsAFewBandsNoneTallerThanATexture) {
    OpenPreview p(250);
    ASSERT_TRUE(p.view && p.flick);
    PosterView* view = p.view;
    QQuickItem* flick = p.flick;
    ASSERT_GT(view->height(), 16384);
    const auto bandsAreSmall = [&] {
        for (QQuickItem* child : view->childItems())
            if (child->isVisible() && (child->height() > PosterView::kTileHeight || child->width() > 16384))
                return false;
        return true;
    };
    // However far it is scrolled, only the bands near the shown rows exist.
    const std::size_t most = static_cast<std::size_t>(flick->height()) / PosterView::kTileHeight + 3;
    for (double y : {0.0, 8000.0, 16000.0, view->height() - flick->height()}) {
        flick->setProperty("contentY", y);
        QCoreApplication::processEvents();
        EXPECT_LE(view->tileCount(), most) << y;
        EXPECT_GE(view->tileCount(), 1u) << y;
        EXPECT_TRUE(bandsAreSmall()) << y;
    }
    // A press and drag on the poster does not move it.
    flick->setProperty("contentY", 0);
    const QPoint start = view->mapToScene(QPointF(300, 300)).toPoint();
    QTest::mousePress(p.ui->window, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(p.ui->window, start - QPoint(0, 40 * step));
    QTest::mouseRelease(p.ui->window, Qt::LeftButton, {}, start - QPoint(0, 200));
    EXPECT_EQ(flick->property("contentY").toDouble(), 0);
    // Closed, it keeps no bands.
    p.f.state->setPosterPreviewOpen(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->tileCount(), 0u);
}

QString runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool havePoppler() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

TEST(PosterPdf, PagesBreakBetweenLinesAndTheTextComesBackAsTyped) {
    ASSERT_TRUE(havePoppler()) << "pdfinfo, pdftotext and pdffonts (poppler-utils) are missing";
    const Song song = songOf(120);
    const poster::PosterLayout layout = layoutPosterWithFonts(song);
    const PosterPdf pdf =
        renderPosterPdf(layout, PosterFonts::resolve(), QPageSize(QPageSize::A4), QStringLiteral("t"));
    ASSERT_FALSE(pdf.bytes.isEmpty()) << pdf.error.toStdString();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("poster.pdf"));
    ASSERT_TRUE(writeFile(path, pdf.bytes));

    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
    EXPECT_EQ(pages.captured(1).toInt(), pdf.pageCount);
    EXPECT_GT(pdf.pageCount, 3);

    // Every page's text, in order: the lyric lines whole (never split over two pages), the
    // heading on the first page, the footer on the last, the page numbers at each foot. The
    // characters whose glyphs the fonts share with radicals (人一大口心, 长, 页) read back as typed.
    QStringList lines;
    for (int page = 1; page <= pdf.pageCount; ++page) {
        const QString text =
            runTool(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                     QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
        const QString packed = QString(text).remove(QRegularExpression(QStringLiteral("\\s")));
        if (page == 1) {
            EXPECT_TRUE(packed.contains(QStringLiteral("练唱提示：⤴:向上⤵:向下延:拖长")))
                << text.toStdString();
        }
        EXPECT_EQ(packed.contains(QStringLiteral("MadewithCantiva")), page == pdf.pageCount) << page;
        EXPECT_TRUE(packed.endsWith(QStringLiteral("第%1/%2页").arg(page).arg(pdf.pageCount)))
            << packed.toStdString();
        for (const QString& line : text.split(u'\n'))
            if (line.contains(u'行'))
                lines << QString(line).remove(QRegularExpression(QStringLiteral("\\s")));
    }
    ASSERT_EQ(lines.size(), 120);
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(lines[i], QStringLiteral("第%1行，人一大口心").arg(i + 1)) << i;

    const QString fonts = runTool(QStringLiteral("pdffonts"), {path});
    const QStringList rows = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(rows.isEmpty()) << fonts.toStdString();
    for (const QString& row : rows) {
        // name type encoding emb sub uni object ID
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+")).match(row).hasMatch())
            << row.toStdString();
        EXPECT_TRUE(row.contains(QRegularExpression(QStringLiteral("\\byes\\s+yes\\s+yes\\b"))))
            << row.toStdString();
    }
}

// What a band of rows of a picture shows: where its ink starts and ends, and its darkest grey.
struct BandInk {
    int first = -1, last = -1, darkest = 255;
};

BandInk inkOf(const QImage& image, int top, int bottom) {
    BandInk ink;
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            ink.darkest = std::min(ink.darkest, grey);
            if (grey < 160) {
                ink.first = ink.first < 0 ? x : std::min(ink.first, x);
                ink.last = std::max(ink.last, x);
            }
        }
    return ink;
}

// Whether `band` could be `around` (a few rows more on either side) drawn by another rasteriser:
// ink as far left and right, within a few columns, and as dark.
bool fitsIn(const BandInk& band, const BandInk& around) {
    constexpr int kColumns = 9, kGreys = 40;
    if (band.first < 0)
        return band.darkest + kGreys >= around.darkest || around.first < 0;
    return around.first >= 0 && band.first + kColumns >= around.first &&
           band.last <= around.last + kColumns && band.darkest + kGreys >= around.darkest;
}

// A PDF page rendered back shows the poster as the PNG does: letter-spaced heading, title,
// readings (squeezed ones too) and footer end where they end in the picture, and the faint rules
// stay faint. The text layer keeps each reading one word.
TEST(PosterPdf, APageRenderedBackMatchesThePicture) {
    ASSERT_TRUE(havePoppler()) << "pdftoppm and pdftotext (poppler-utils) are missing";
    Song song;
    song.name = "晨光里的小河";
    song.lyrics = "我们一起唱\n重新出发走\n";
    song.annotations = {
        Annotation{"m", "mark", "换气", {makeCharKey(0, 1)}, {}},
        Annotation{"n", "note", "轻声", {makeCharKey(1, 2)}, {}},
        makeReadingMark("r1", makeCharKey(1, 0), "zhòng", ReadingKind::Pinyin),
        makeReadingMark("r2", makeCharKey(0, 2), "zau2", ReadingKind::Jyutping),
        makeReadingMark("r3", makeCharKey(1, 1), "zhuàng", ReadingKind::Pinyin),
    };
    const poster::PosterLayout layout = layoutPosterWithFonts(song);
    const PosterFonts fonts = PosterFonts::resolve();
    const PosterImageSize size = exportImageSize(layout);
    const QImage picture = paintPosterBand(layout, fonts, size, 0, size.height);

    const PosterPdf pdf = renderPosterPdf(layout, fonts, QPageSize(QPageSize::A4), QStringLiteral("t"));
    ASSERT_EQ(pdf.pageCount, 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("poster.pdf"));
    ASSERT_TRUE(writeFile(path, pdf.bytes));

    // The page at the resolution that gives the printable width (A4 less 12 mm margins) the
    // picture's width, cut at the margins.
    const double dpi = picture.width() / ((210.0 - 2 * 12) / 25.4);
    const int margin = qRound(12 / 25.4 * dpi);
    const QString rendered = dir.filePath(QStringLiteral("page"));
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi, 'f', 3), QStringLiteral("-x"),
             QString::number(margin), QStringLiteral("-y"), QString::number(margin), QStringLiteral("-W"),
             QString::number(picture.width()), QStringLiteral("-H"), QString::number(picture.height()),
             QStringLiteral("-png"), QStringLiteral("-singlefile"), path, rendered});
    const QImage page(rendered + QStringLiteral(".png"));
    ASSERT_EQ(page.size(), picture.size());

    // Band by band, each picture's ink lies within the other's (a band may land a row or two off).
    constexpr int kBand = 12, kSlack = 3;
    int differing = 0;
    for (int top = 0; top < picture.height(); top += kBand) {
        const BandInk drawn = inkOf(picture, top, top + kBand), printed = inkOf(page, top, top + kBand);
        const BandInk drawnAround = inkOf(picture, top - kSlack, top + kBand + kSlack);
        const BandInk printedAround = inkOf(page, top - kSlack, top + kBand + kSlack);
        if ((!fitsIn(drawn, printedAround) || !fitsIn(printed, drawnAround)) && ++differing <= 10)
            ADD_FAILURE() << "rows " << top << "+" << kBand << ": picture ink " << drawn.first << "–"
                          << drawn.last << " darkest " << drawn.darkest << ", page ink " << printed.first
                          << "–" << printed.last << " darkest " << printed.darkest;
    }
    EXPECT_EQ(differing, 0);

    const QString words = runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    for (const char* reading : {"zhòng", "zau2", "zhuàng"})
        EXPECT_TRUE(
            words.split(QRegularExpression(QStringLiteral("\\s+"))).contains(QString::fromUtf8(reading)))
            << reading << " in " << words.toStdString();
}

// The glyph Noto's CJK faces share between 一 and the radical ⼀ reads back as the ideograph
// unless the radical itself was drawn.
TEST(PosterPdf, SharedRadicalGlyphsReadBackAsTheIdeographs) {
    const QByteArray map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
        "2 beginbfrange\n<0001> <0003> <2F00>\n<0004> <0005> [<2F08> <0041> ]\nendbfrange\n"
        "endcmap\nend\nend";
    QByteArray pdf = "%PDF-1.4\n1 0 obj\n<< /Length " + QByteArray::number(map.size()) + " >>\nstream\n" +
                     map + "\nendstream\nendobj\n2 0 obj\n<< /Type /Catalog >>\nendobj\n";
    const qsizetype second = pdf.indexOf("2 0 obj");
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 3\n0000000000 65535 f \n0000000009 00000 n \n" +
           QByteArray::number(static_cast<qlonglong>(second)).rightJustified(10, '0') +
           " 00000 n \ntrailer\n<< /Size 3 /Root 2 0 R >>\nstartxref\n" +
           QByteArray::number(static_cast<qlonglong>(xref)) + "\n%%EOF\n";

    const QByteArray fixed = repairPdfText(pdf, QStringLiteral("一丨丶人A"));
    EXPECT_TRUE(fixed.contains("<0001> <4E00>")) << fixed.toStdString();
    EXPECT_TRUE(fixed.contains("<0002> <4E28>"));
    EXPECT_TRUE(fixed.contains("<0003> <4E36>"));
    EXPECT_TRUE(fixed.contains("<0004> <4EBA>"));
    EXPECT_TRUE(fixed.contains("<0005> <0041>"));
    // The table points at the objects where they now stand.
    const qsizetype newSecond = fixed.indexOf("2 0 obj");
    EXPECT_TRUE(fixed.contains(QByteArray::number(static_cast<qlonglong>(newSecond)).rightJustified(10, '0') +
                               " 00000 n"));
    const qsizetype newXref = fixed.indexOf("xref\n");
    EXPECT_TRUE(
        fixed.endsWith("startxref\n" + QByteArray::number(static_cast<qlonglong>(newXref)) + "\n%%EOF\n"));
    // A radical that was itself drawn keeps its reading.
    EXPECT_TRUE(repairPdfText(pdf, QStringLiteral("⼀")).contains("<0001> <2F00>"));
}

// Colour emoji come out blank in PDF text: they are drawn as pictures, and the PNG painted after
// a PDF in the same process still shows them.
TEST(PosterPdf, EmojiLabelsArePicturesAndLaterPicturesKeepThem) {
    const poster::PosterLayout layout = layoutPosterWithFonts(songOf(3, "😀"));
    const PosterFonts fonts = PosterFonts::resolve();
    const PosterImageSize size = exportImageSize(layout);
    const poster::PosterLabel& label = layout.lines.front().markLabels.front();
    const QRect labelPixels(static_cast<int>(label.rect.x * 3), static_cast<int>(label.rect.y * 3),
                            static_cast<int>(label.rect.width * 3), static_cast<int>(label.rect.height * 3));
    const QImage before = paintPosterBand(layout, fonts, size, 0, size.height).copy(labelPixels);

    const PosterPdf pdf = renderPosterPdf(layout, fonts, QPageSize(QPageSize::A4), QStringLiteral("t"));
    ASSERT_FALSE(pdf.bytes.isEmpty());
    EXPECT_TRUE(pdf.bytes.contains("/Subtype /Image"));

    const QImage after = paintPosterBand(layout, fonts, size, 0, size.height).copy(labelPixels);
    EXPECT_EQ(before, after);
    // The emoji has colour: some pixel of the label is far from any grey.
    bool coloured = false;
    for (int y = 0; y < after.height() && !coloured; ++y)
        for (int x = 0; x < after.width() && !coloured; ++x) {
            const QColor c = after.pixelColor(x, y);
            coloured = c.red() > 200 && c.green() > 150 && c.blue() < 80;
        }
    EXPECT_TRUE(coloured);
}

TEST(PosterPaper, PrintAndPdfFromThePreview) {
    OpenPreview p(60);
    ASSERT_NE(p.ui->window, nullptr);
    AppFixture& f = p.f;
    PreviewUi& ui = *p.ui;
    PosterController* controller = ui.controller();
    ASSERT_NE(controller, nullptr);
    QQuickItem* print = ui.find(QStringLiteral("poster-print-button"));
    QQuickItem* pdf = ui.find(QStringLiteral("poster-pdf-button"));
    ASSERT_TRUE(print && pdf);
    EXPECT_EQ(print->property("text").toString(), QStringLiteral("打印…"));
    EXPECT_EQ(pdf->property("text").toString(), QStringLiteral("导出 PDF"));
    // In the header's actions, before "导出 PNG".
    QQuickItem* png = ui.find(QStringLiteral("poster-export-button"));
    EXPECT_LT(print->x(), pdf->x());
    EXPECT_LT(pdf->x(), png->x());

    // Printing cancelled in the dialog prints nothing and says nothing.
    QSignalSpy printed(controller, &PosterController::printFinished);
    QMetaObject::invokeMethod(print, "clicked");
    ASSERT_EVENTUALLY_EQ(printed.size(), 1);
    EXPECT_EQ(f.dialogs.printRequests, 1);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    // Printed to a file.
    f.dialogs.printToFile = f.dir.filePath(QStringLiteral("printed.pdf"));
    QMetaObject::invokeMethod(print, "clicked");
    ASSERT_EVENTUALLY_EQ(printed.size(), 2);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    QFile printedFile(f.dialogs.printToFile);
    ASSERT_TRUE(printedFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printedFile.readAll().startsWith("%PDF"));

    // The PDF: its save dialog, cancelled, then written.
    QSignalSpy exported(controller, &PosterController::pdfExportFinished);
    f.dialogs.saveAnswers = {std::nullopt, f.dir.filePath(QStringLiteral("out/海报.pdf"))};
    QMetaObject::invokeMethod(pdf, "clicked");
    EXPECT_EQ(pdf->property("text").toString(), QStringLiteral("导出中..."));
    ASSERT_EVENTUALLY_WITHIN(exported.size() == 1, kDeadlineMs);
    ASSERT_EQ(f.dialogs.saveRequests.size(), 1);
    EXPECT_EQ(f.dialogs.saveRequests[0].title, QStringLiteral("导出 PDF"));
    EXPECT_EQ(QFileInfo(f.dialogs.saveRequests[0].defaultName).fileName(),
              QStringLiteral("晨光里的小河.pdf"));
    EXPECT_EQ(f.dialogs.saveRequests[0].filters[0].extensions, QStringList{QStringLiteral("pdf")});
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    QMetaObject::invokeMethod(pdf, "clicked");
    ASSERT_EVENTUALLY_WITHIN(exported.size() == 2, kDeadlineMs);
    EXPECT_EQ(f.dialogs.messages, QStringList{QStringLiteral("导出成功")});
    EXPECT_TRUE(QFileInfo::exists(f.dir.filePath(QStringLiteral("out/海报.pdf"))));
    EXPECT_EQ(pdf->property("text").toString(), QStringLiteral("导出 PDF"));

    // A destination that cannot be written: the writer's text, which names the format.
    f.dialogs.messages.clear();
    f.dialogs.saveAnswers = {f.dir.path()};
    QMetaObject::invokeMethod(pdf, "clicked");
    ASSERT_EVENTUALLY_WITHIN(exported.size() == 3, kDeadlineMs);
    ASSERT_EQ(f.dialogs.messages.size(), 1);
    EXPECT_TRUE(f.dialogs.messages[0].startsWith(QStringLiteral("导出失败：保存 PDF 失败: ")))
        << f.dialogs.messages[0].toStdString();
    EXPECT_FALSE(f.dialogs.messages[0].contains(QStringLiteral("PNG")));
}

} // namespace
} // namespace cantiva
