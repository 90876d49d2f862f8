// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/poster_fonts.hpp"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <map>
#include <mutex>
#include <utility>

#include "qtcore/shown_text.hpp"
#include "render/font_stacks.hpp"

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

// availableWeight of a role's stack, remembered: each family lookup goes through fontconfig's
// substitution rules, and the measurer asks for a font for every word it measures. The answers
// hold until the font database changes (an application font added or removed).
int stackWeight(poster::FontRole role, int requested) {
    static std::mutex mutex;
    static std::map<std::pair<poster::FontRole, int>, int> known;
    static const QGuiApplication* watched = nullptr;
    const auto key = std::pair(role, requested);
    {
        const std::scoped_lock lock(mutex);
        if (watched != qGuiApp) {
            known.clear();
            watched = qGuiApp;
            if (watched)
                QObject::connect(watched, &QGuiApplication::fontDatabaseChanged, watched, [] {
                    const std::scoped_lock relock(mutex);
                    known.clear();
                });
        }
        if (const auto found = known.find(key); found != known.end())
            return found->second;
    }
    // Looked up unlocked: the font database may call back into the application.
    const int weight = availableWeight(familiesOf(role), requested);
    const std::scoped_lock lock(mutex);
    known[key] = weight;
    return weight;
}

// Ideographs, kana and hangul: a line may break before or after any of them.
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Between two CJK characters, and between one and a letter or digit (not before or after
// punctuation such as "/" or ":").
bool breaksBeside(char32_t before, char32_t after) {
    const auto word = [](char32_t c) { return QChar::isLetterOrNumber(c) && !isCjk(c); };
    return (isCjk(before) && (isCjk(after) || word(after))) || (word(before) && isCjk(after));
}

// The text cut where a line may break: after a space and beside a CJK character. Nowhere else, so
// "A/B", "A:B" and "A-B" stay whole, however long.
QStringList breakPieces(const QString& s) {
    const QList<uint> points = s.toUcs4();
    QStringList pieces;
    QList<uint> piece;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const char32_t c = points[i];
        if (!piece.isEmpty()) {
            const char32_t before = piece.back();
            if ((before == U' ' && c != U' ') || breaksBeside(before, c)) {
                pieces << QString::fromUcs4(reinterpret_cast<const char32_t*>(piece.constData()),
                                            piece.size());
                piece.clear();
            }
        }
        piece << c;
    }
    pieces << QString::fromUcs4(reinterpret_cast<const char32_t*>(piece.constData()), piece.size());
    return pieces;
}

} // namespace

QFont posterFont(const poster::TextStyle& style) {
    const QStringList families = familiesOf(style.role);
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(static_cast<int>(style.pixelSize));
    font.setWeight(static_cast<QFont::Weight>(stackWeight(style.role, style.weight)));
    font.setStyle(QFont::StyleNormal);
    font.setKerning(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    if (style.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
    if (style.capitals)
        font.setCapitalization(QFont::AllUppercase);
    return font;
}

double QtTextMeasurer::lineHeight(const poster::TextStyle& style) const {
    return QFontMetricsF(posterFont(style)).lineSpacing();
}

double QtTextMeasurer::width(const poster::TextStyle& style, std::string_view text) const {
    return QFontMetricsF(posterFont(style)).horizontalAdvance(shownText(text));
}

std::vector<std::string> QtTextMeasurer::wrap(const poster::TextStyle& style, std::string_view text,
                                              double maxWidth, double firstIndent) const {
    const QString s = shownText(text);
    std::vector<std::string> lines;
    if (s.isEmpty())
        return lines;
    const QFontMetricsF metrics(posterFont(style));
    const auto fits = [&](const QString& line, bool first) {
        return metrics.horizontalAdvance(line.trimmed()) <= (first ? maxWidth - firstIndent : maxWidth);
    };
    QString line;
    for (const QString& piece : breakPieces(s)) {
        if (!line.isEmpty() && !fits(line + piece, lines.empty())) {
            lines.push_back(line.trimmed().toStdString());
            line.clear();
        }
        line += piece;
    }
    lines.push_back(line.trimmed().toStdString());
    return lines;
}

poster::PosterLayout layoutPosterWithFonts(const Song& song) {
    return poster::layoutPoster(song, QtTextMeasurer());
}

} // namespace cantiva
