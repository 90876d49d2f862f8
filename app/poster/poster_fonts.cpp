/*
 * Turns the poster's text styles into Qt fonts and measures and wraps text with them. A style's
 * role selects a list of families, the installed faces decide the weight, and posterFont combines
 * both into a font. QtTextMeasurer builds its font through posterFont for each request, so widths,
 * line heights and line breaks all rest on the same choice. The last function hands such a
 * measurer to the layout code, and nothing is kept between calls.
 */
#include "app/poster/poster_fonts.hpp"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTextLayout>

#include "app/host/app_fonts.hpp"

namespace cantiva {

namespace {

QStringList familiesOf(poster::FontRole role) {
    switch (role) {
    case poster::FontRole::Lyric:
        return lyricFontFamilies();
    case poster::FontRole::Label:
        return labelFontFamilies();
    case poster::FontRole::Body:
        break;
    }
    return bodyFontFamilies();
}

// The weight actually available: the heaviest face of the first installed family that is not
// heavier than asked for (a missing bold face means the regular face, never a smeared one).
int availableWeight(const QStringList& families, int requested) {
    // Only the first installed family decides. Asked for 700, upright faces of 400 and 500 give
    // 500; a lone 900 gives Normal. If no family is installed, the request is returned unchanged.
    for (const QString& family : families) {
        if (!QFontDatabase::hasFamily(family))
            continue;
        int best = -1;
        for (const QString& style : QFontDatabase::styles(family)) {
            if (QFontDatabase::italic(family, style))
                continue;
            const int w = QFontDatabase::weight(family, style);
            if (w <= requested && w > best)
                best = w;
        }
        return best < 0 ? QFont::Normal : best;
    }
    return requested;
}

} // namespace

QFont posterFont(const poster::TextStyle& style) {
    const QStringList families = familiesOf(style.role);
    QFont font;
    font.setFamilies(families);
    // setPixelSize takes whole pixels, so any fraction is dropped.
    font.setPixelSize(static_cast<int>(style.pixelSize));
    font.setWeight(static_cast<QFont::Weight>(availableWeight(families, style.weight)));
    font.setStyle(QFont::StyleNormal);
    font.setKerning(true);
    // Without hinting, glyph advances are not fitted to the pixel grid.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    if (style.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
    // Changes how the text is shaped and measured, not the string itself, so wrap() still returns
    // the original letters.
    if (style.capitals)
        font.setCapitalization(QFont::AllUppercase);
    return font;
}

double QtTextMeasurer::lineHeight(const poster::TextStyle& style) const {
    return QFontMetricsF(posterFont(style)).lineSpacing();
}

double QtTextMeasurer::width(const poster::TextStyle& style, std::string_view text) const {
    return QFontMetricsF(posterFont(style))
        .horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// Returns the text of each line, or no lines for empty text. WordWrap breaks only between words,
// so a single word wider than maxWidth stays whole and sticks out.
std::vector<std::string> QtTextMeasurer::wrap(const poster::TextStyle& style, std::string_view text,
                                              double maxWidth, double firstIndent) const {
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    std::vector<std::string> lines;
    if (s.isEmpty())
        return lines;
    QTextLayout layout(s, posterFont(style));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (bool first = true;; first = false) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(first ? maxWidth - firstIndent : maxWidth);
        QString piece = s.mid(line.textStart(), line.textLength());
        // The spaces at a break belong to the line before it; they are cut so that they do not
        // count when the line is measured or aligned.
        while (piece.endsWith(QLatin1Char(' ')))
            piece.chop(1);
        lines.push_back(piece.toStdString());
    }
    layout.endLayout();
    return lines;
}

poster::PosterLayout layoutPosterWithFonts(const Song& song) {
    return poster::layoutPoster(song, QtTextMeasurer());
}

} // namespace cantiva
