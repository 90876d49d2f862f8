// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/pdf_repair.hpp"

#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <vector>

namespace cantiva {

namespace {

// Edits a finished PDF held in memory. repairPdfText finds each glyph-to-text map by its opening
// words, lets fixedMap read it, swap radicals for ideographs and write it anew, and then collects
// the missing font tags. Changes are recorded as Splices in offsets of the input and applied
// together by spliced at the end, because the cross-reference table has to be recomputed from the
// same list first. If a map's stream or the table is not laid out as expected, the input is
// returned unchanged.
constexpr char kCMapStart[] = "/CIDInit /ProcSet findresource begin";
// Both ends are inclusive: the CJK Radicals Supplement and Kangxi Radicals blocks. fixedMap looks
// up no code point outside them.
constexpr char32_t kRadicalsFirst = 0x2E80, kRadicalsLast = 0x2FDF;

struct RadicalIdeograph {
    char32_t radical, ideograph;
};
// Must stay sorted by radical, ascending, because ideographOf finds entries by binary search.
constexpr RadicalIdeograph kRadicalIdeographs[] = {
#include "render/radical_ideographs.inc"
};

// The ideograph a radical stands for, or the radical itself.
char32_t ideographOf(char32_t radical) {
    const auto* end = std::end(kRadicalIdeographs);
    const auto* found = std::lower_bound(std::begin(kRadicalIdeographs), end, radical,
                                         [](const RadicalIdeograph& r, char32_t c) { return r.radical < c; });
    return found != end && found->radical == radical ? found->ideograph : radical;
}

using GlyphMap = std::map<unsigned, std::vector<char32_t>>; // glyph -> the code points it reads as

unsigned hexValue(const QString& hex) {
    return hex.toUInt(nullptr, 16);
}

// "<0041>" or "<D83DDE00>" (UTF-16) as code points.
std::vector<char32_t> codePointsOf(const QString& hex) {
    std::vector<ushort> units;
    // Takes four digits per UTF-16 unit and drops a shorter remainder. D83DDE00 gives the units
    // D83D and DE00, which toUcs4 joins into the one code point 1F600.
    for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
        units.push_back(static_cast<ushort>(hexValue(hex.mid(i, 4))));
    const QString s = QString::fromUtf16(reinterpret_cast<const char16_t*>(units.data()),
                                         static_cast<qsizetype>(units.size()));
    std::vector<char32_t> out;
    for (uint c : s.toUcs4())
        out.push_back(c);
    return out;
}

// Reads the bfrange and bfchar entries of a text map; false when it holds anything else.
bool readMap(const QString& cmap, GlyphMap& map) {
    // The lazy body and the back reference end a section at the first end keyword of its own kind.
    static const QRegularExpression section(QStringLiteral("begin(bfrange|bfchar)\\s(.*?)\\send\\1"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // Group 3 is a single start value for the whole range, group 4 a bracketed list with one value
    // per glyph.
    static const QRegularExpression range(
        QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(?:<([0-9A-Fa-f]+)>|\\[([^\\]]*)\\])"));
    static const QRegularExpression single(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
    static const QRegularExpression item(QStringLiteral("<([0-9A-Fa-f]+)>"));
    for (auto sections = section.globalMatch(cmap); sections.hasNext();) {
        const auto s = sections.next();
        const QString body = s.captured(2);
        if (s.captured(1) == QLatin1String("bfchar")) {
            for (auto it = single.globalMatch(body); it.hasNext();) {
                const auto m = it.next();
                map[hexValue(m.captured(1))] = codePointsOf(m.captured(2));
            }
            continue;
        }
        for (auto it = range.globalMatch(body); it.hasNext();) {
            const auto m = it.next();
            const unsigned first = hexValue(m.captured(1)), last = hexValue(m.captured(2));
            // A reversed range, or one of more than 65,536 glyphs, fails the whole map; fixedMap
            // then returns empty and the map stays as it was.
            if (last < first || last - first > 0xFFFF)
                return false;
            if (!m.captured(3).isEmpty()) {
                std::vector<char32_t> dest = codePointsOf(m.captured(3));
                // Only the last code point counts up: <0010> <0012> <0041> maps 0x10 to A, 0x11 to
                // B and 0x12 to C.
                for (unsigned g = first; g <= last; ++g) {
                    map[g] = dest;
                    if (!dest.empty())
                        ++dest.back();
                }
                continue;
            }
            unsigned g = first;
            // Pairs glyphs with list items in order and stops when either runs out.
            for (auto items = item.globalMatch(m.captured(4)); items.hasNext() && g <= last; ++g)
                map[g] = codePointsOf(items.next().captured(1));
        }
    }
    return true;
}

QByteArray hex4(unsigned v) {
    // Pads but does not cut: 0x41 becomes 0041, while a value above FFFF keeps all its digits.
    return QByteArray::number(v, 16).toUpper().rightJustified(4, '0');
}

QByteArray writeMap(const GlyphMap& map) {
    QByteArray out = "/CIDInit /ProcSet findresource begin\n"
                     "12 dict begin\n"
                     "begincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n"
                     "/CMapType 2 def\n"
                     "1 begincodespacerange\n"
                     "<0000> <FFFF>\n"
                     "endcodespacerange\n";
    // Ranges are flattened to one entry per glyph, since after a replacement neighbouring glyphs
    // need not read as consecutive code points.
    std::vector<std::pair<unsigned, QByteArray>> entries;
    for (const auto& [glyph, codes] : map) {
        if (codes.empty())
            continue;
        QByteArray dest;
        // Back to UTF-16, the reverse of codePointsOf: 1F600 is written as D83DDE00.
        const QString text = QString::fromUcs4(codes.data(), static_cast<qsizetype>(codes.size()));
        for (QChar unit : text)
            dest += hex4(unit.unicode());
        entries.emplace_back(glyph, dest);
    }
    // At most 100 entries per block.
    for (std::size_t i = 0; i < entries.size(); i += 100) {
        const std::size_t n = std::min<std::size_t>(100, entries.size() - i);
        out += QByteArray::number(static_cast<qulonglong>(n)) + " beginbfchar\n";
        for (std::size_t k = i; k < i + n; ++k)
            out += '<' + hex4(entries[k].first) + "> <" + entries[k].second + ">\n";
        out += "endbfchar\n";
    }
    out += "endcmap\n"
           "CMapName currentdict /CMap defineresource pop\n"
           "end\n"
           "end";
    return out;
}

// The fixed text of one map, or an empty array when it needs no change.
QByteArray fixedMap(const QByteArray& cmap, const std::vector<char32_t>& drawn) {
    GlyphMap map;
    if (!readMap(QString::fromLatin1(cmap), map))
        return {};
    bool changed = false;
    // The search needs `drawn` sorted, which repairPdfText sees to. A radical that was drawn
    // stays; one without a table entry maps to itself and does not count as a change.
    for (auto& [glyph, codes] : map)
        for (char32_t& c : codes)
            if (c >= kRadicalsFirst && c <= kRadicalsLast &&
                !std::binary_search(drawn.begin(), drawn.end(), c)) {
                const char32_t ideograph = ideographOf(c);
                changed |= ideograph != c;
                c = ideograph;
            }
    return changed ? writeMap(map) : QByteArray();
}

// Offsets refer to the input, not to the result of earlier edits. With from == to nothing is
// replaced and `with` is inserted.
struct Splice {
    qsizetype from, to; // the replaced bytes [from, to)
    QByteArray with;
};

// The position after an edit of everything that stood at `offset` before it.
qsizetype shifted(qsizetype offset, const std::vector<Splice>& splices) {
    qsizetype delta = 0;
    // Replacing bytes 50 to 150 with 130 bytes moves offset 400 to 430 and leaves offset 20 alone.
    // The order of the splices does not matter here.
    for (const Splice& s : splices)
        if (s.to <= offset)
            delta += s.with.size() - (s.to - s.from);
    return offset + delta;
}

QByteArray spliced(const QByteArray& pdf, const std::vector<Splice>& splices) {
    QByteArray out;
    out.reserve(pdf.size());
    // `at` is the first input byte not yet copied, so the splices must be in ascending order and
    // must not overlap.
    qsizetype at = 0;
    for (const Splice& s : splices) {
        out += pdf.mid(at, s.from - at);
        out += s.with;
        at = s.to;
    }
    out += pdf.mid(at);
    return out;
}

// The fonts named as their tagged descriptors are: "/BaseFont /Name" -> "/BaseFont /ABCDEF+Name".
void tagSubsetFonts(const QByteArray& pdf, std::vector<Splice>& splices) {
    static const QRegularExpression tagged(QStringLiteral("/FontName /([A-Z]{6}\\+)([^\\s/<>\\[\\]()]+)"));
    std::map<QString, QString> tags;
    // Latin-1 gives one character per byte, so match positions in the string are byte offsets in
    // the PDF.
    const QString text = QString::fromLatin1(pdf);
    for (auto it = tagged.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // emplace keeps the first tag if several descriptors carry the same name.
        tags.emplace(m.captured(2), m.captured(1));
    }
    static const QRegularExpression base(QStringLiteral("/BaseFont /([^\\s/<>\\[\\]()]+)"));
    for (auto it = base.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // A name that already has its tag is captured with it, finds no entry under that longer
        // name and is not tagged twice.
        const auto tag = tags.find(m.captured(1));
        if (tag != tags.end())
            splices.push_back({m.capturedStart(1), m.capturedStart(1), tag->second.toLatin1()});
    }
}

} // namespace

QByteArray repairPdfText(const QByteArray& pdf, const QString& drawnText) {
    const QList<uint> drawnCodes = drawnText.toUcs4();
    std::vector<char32_t> drawn(drawnCodes.begin(), drawnCodes.end());
    // fixedMap searches this list by halving. With no drawn text it is empty, and every radical in
    // the table is replaced.
    std::sort(drawn.begin(), drawn.end());

    // Each text map is an uncompressed stream "<< /Length N >>\nstream\n…\nendstream".
    std::vector<Splice> splices;
    for (qsizetype at = pdf.indexOf(kCMapStart); at >= 0; at = pdf.indexOf(kCMapStart, at + 1)) {
        const qsizetype streamWord = pdf.lastIndexOf("stream", at);
        const qsizetype dictStart = pdf.lastIndexOf("<<", streamWord);
        const qsizetype end = pdf.indexOf("\nendstream", at);
        if (streamWord < 0 || dictStart < 0 || end < 0)
            return pdf;
        const QByteArray dict = pdf.mid(dictStart, streamWord - dictStart);
        // The whole dictionary is replaced below, so one with any other key, such as a filter, is
        // refused.
        static const QRegularExpression lengthOnly(QStringLiteral("^<<\\s*/Length\\s+(\\d+)\\s*>>\\s*$"));
        const auto length = lengthOnly.match(QString::fromLatin1(dict));
        // A length equal to end - at also proves that the map fills its stream from the first byte
        // to the last.
        if (!length.hasMatch() || length.captured(1).toLongLong() != end - at)
            return pdf; // not a map this repair knows how to rewrite
        const QByteArray fixed = fixedMap(pdf.mid(at, end - at), drawn);
        // Empty means either that nothing changed or that the map could not be read.
        if (fixed.isEmpty())
            continue;
        splices.push_back(
            {dictStart, streamWord, "<< /Length " + QByteArray::number(fixed.size()) + " >>\n"});
        splices.push_back({at, end, fixed});
    }
    tagSubsetFonts(pdf, splices);
    if (splices.empty())
        return pdf;
    // spliced needs ascending offsets, but the font tags were collected after all the maps.
    std::sort(splices.begin(), splices.end(),
              [](const Splice& a, const Splice& b) { return a.from < b.from; });

    // The cross-reference table and its position follow the objects to where they now stand.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0)
        return pdf;
    const qsizetype xrefValueAt = pdf.indexOf('\n', startxref) + 1;
    const qsizetype xrefValueEnd = pdf.indexOf('\n', xrefValueAt);
    // Text that is not a number converts to 0, which the next check rejects.
    const qsizetype xref = pdf.mid(xrefValueAt, xrefValueEnd - xrefValueAt).trimmed().toLongLong();
    if (xref <= 0 || !pdf.mid(xref).startsWith("xref"))
        return pdf;
    // Matches entries in use; free ones, marked f, keep their numbers.
    static const QRegularExpression entry(QStringLiteral("(\\d{10}) (\\d{5}) n"));
    const qsizetype trailer = pdf.indexOf("trailer", xref);
    const QByteArray table = pdf.mid(xref, trailer - xref);
    QByteArray newTable = table;
    for (auto it = entry.globalMatch(QString::fromLatin1(table)); it.hasNext();) {
        const auto m = it.next();
        const qsizetype old = m.captured(1).toLongLong();
        // Ten digits replace ten digits, so the table keeps its size and the positions of later
        // matches stay valid.
        newTable.replace(
            m.capturedStart(1), 10,
            QByteArray::number(static_cast<qlonglong>(shifted(old, splices))).rightJustified(10, '0'));
    }
    // Added after the sort, so the table and then the startxref number must lie behind all other
    // edits.
    splices.push_back({xref, trailer, newTable});
    // The table's own splice ends after xref, so shifted does not count it.
    splices.push_back(
        {xrefValueAt, xrefValueEnd, QByteArray::number(static_cast<qlonglong>(shifted(xref, splices)))});
    return spliced(pdf, splices);
}

} // namespace cantiva
