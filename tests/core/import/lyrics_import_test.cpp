// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Lyrics files to songs: encodings (fixture files), the LRC rules, line breaks, the name rule,
// the refusals and the songs added to the library.
#include <gtest/gtest.h>
#include <iconv.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "core/import/lyrics_import.hpp"
#include "core/import/unicode_bytes.hpp"
#include "core/library/library_ops.hpp"
#include "tests/shared/temp_dir.hpp"

using namespace cantiva;
using namespace cantiva::import;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(CANTIVA_TEST_DIR) / "fixtures";

// The app decodes with Qt; glibc's iconv knows the same encodings and keeps this test Qt-free.
std::optional<std::string> iconvDecode(std::string_view bytes, const std::string& encoding) {
    // iconv_open takes the target encoding first and the source second, so this converts to UTF-8
    // whatever name the importer asks for.
    iconv_t cd = iconv_open("UTF-8", encoding.c_str());
    // iconv_open reports failure as -1 cast to its handle type, not as null. A name iconv does not
    // know thus gives nullopt, just as undecodable bytes do further down.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // UTF-8 needs at most four bytes a character, so four per input byte is enough room, and the
    // spare four keep the buffer from being empty for empty input. The input is copied because
    // iconv wants a non-const pointer.
    std::string in(bytes), out(bytes.size() * 4 + 4, '\0');
    char* src = in.data();
    char* dst = out.data();
    std::size_t srcLeft = in.size(), dstLeft = out.size();
    // iconv moves the pointers and lowers the counts as it goes, and returns -1 on an invalid or
    // incomplete sequence, so one bad byte refuses the whole text. The handle is closed before the
    // result is tested, which frees it on both ways out.
    const std::size_t done = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1))
        return std::nullopt;
    // dstLeft is the room not used. For the two GBK bytes of 月 the buffer has 12 bytes, 9 are
    // left, and the 3 written ones stay.
    out.resize(out.size() - dstLeft);
    return out;
}

// Folds a refusal into a marker string so that the tables can compare plain strings. The reason is
// lost here, so tests that check it call decodeLyricsBytes themselves.
std::string decoded(std::string_view bytes) {
    return decodeLyricsBytes(bytes, iconvDecode).text.value_or("<refused>");
}

// Uses EXPECT because an ASSERT can't return from a function that has a result. After a refusal
// the caller gets an empty song, so its comparisons still run and no empty optional is
// dereferenced.
ImportedLyrics imported(std::string_view fileName, std::string_view bytes) {
    const FileImport r = importLyrics(fileName, bytes, iconvDecode);
    EXPECT_TRUE(r.lyrics) << fileName << ": " << r.refusal;
    return r.lyrics.value_or(ImportedLyrics{});
}

// Bytes that hold no text: a fixed stream of the standard's minimal generator.
std::string pseudoRandomBytes(std::size_t count, unsigned seed) {
    // The standard fixes this generator's sequence but not that of its distributions, so the low
    // byte is masked out by hand to get the same bytes with any standard library.
    std::minstd_rand next(seed);
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += static_cast<char>(next() & 0xFF);
    return out;
}

constexpr const char* kMoon = "你问我爱你有多深\n我爱你有几分\n我的情也真 我的爱也真\n月亮代表我的心";

} // namespace

// Runs the whole path from a file on disk to a song. The expected names differ from the file
// names, so they have to come from the decoded content, and a wrong encoding would spoil both the
// name and the lyrics.
TEST(LyricsImport, EveryEncodingGivesTheSameSong) {
    const struct {
        const char* file;
        const char* lyrics;
        const char* name;
    } cases[] = {
        {"utf8.lrc", kMoon, "月亮代表我的心"},
        {"utf8-bom.lrc", kMoon, "月亮代表我的心"},
        {"utf16le.lrc", kMoon, "月亮代表我的心"},
        {"utf16le-bom.lrc", kMoon, "月亮代表我的心"},
        {"utf16be.lrc", kMoon, "月亮代表我的心"},
        {"utf16be-bom.lrc", kMoon, "月亮代表我的心"},
        {"utf32le-bom.lrc", kMoon, "月亮代表我的心"},
        {"utf32be-bom.lrc", kMoon, "月亮代表我的心"},
        {"gbk.lrc", kMoon, "月亮代表我的心"},
        {"gb18030.lrc", kMoon, "月亮代表我的心"},
        {"big5.lrc", "你問我愛你有多深\n我愛你有幾分\n我的情也真 我的愛也真\n月亮代表我的心",
         "月亮代表我的心"},
        {"shift_jis.lrc", "さくら さくら 弥生の空は 見わたす限り\nかすみか雲か 匂いぞ出ずる", "さくら"},
        // Every syllable here is also a common character of GB2312: uchardet has to be heard first.
        {"euc_kr.lrc",
         "아리랑 아리랑 아라리요\n아리랑 고개로 넘어간다\n나를 버리고 가시는 님은\n십리도 못 가서 발병 난다",
         "아리랑"},
    };
    // ASSERT stops the test at the first refused fixture, since the lines after it dereference the
    // song. The reported file name is the last path component, without the fixture folder.
    for (const auto& c : cases) {
        const FileImport r = importLyricsFile(kFixtures / c.file, iconvDecode);
        ASSERT_TRUE(r.lyrics) << c.file << ": " << r.refusal;
        EXPECT_EQ(r.fileName, c.file);
        EXPECT_EQ(r.lyrics->name, c.name) << c.file;
        EXPECT_EQ(r.lyrics->lyrics, c.lyrics) << c.file;
    }
}

// One line is too little for uchardet: it guessed Greek, Arabic or nothing for most of these.
TEST(LyricsImport, ShortChineseLinesInLegacyEncodings) {
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {
        // GBK
        {"\xB4\xF3\xBA\xA3\xB0\xA1 \xB9\xCA\xCF\xE7", "大海啊 故乡"},
        {"\xD4\xC2\xC1\xC1\xB4\xFA\xB1\xED\xCE\xD2\xB5\xC4\xD0\xC4", "月亮代表我的心"},
        {"\xCE\xD2\xB0\xAE\xC4\xE3\xD6\xD0\xB9\xFA", "我爱你中国"},
        {"\xB4\xBA\xCC\xEC\xD4\xDA\xC4\xC4\xC0\xEF", "春天在哪里"},
        {"\xC8\xC3\xCE\xD2\xC3\xC7\xB5\xB4\xC6\xF0\xCB\xAB\xBD\xB0", "让我们荡起双桨"},
        {"\xDC\xD4\xC0\xF2\xBB\xA8", "茉莉花"},
        {"\xCC\xF0\xC3\xDB\xC3\xDB", "甜蜜蜜"},
        {"\xCD\xAF\xC4\xEA", "童年"},
        {"\xBA\xF3\xC0\xB4", "后来"},
        {"\xD0\xA1\xD0\xD2\xD4\xCB", "小幸运"},
        {"\xC3\xF7\xCC\xEC\xBB\xE1\xB8\xFC\xBA\xC3", "明天会更好"}, // read as Big5, 4 of 5 common
        {"\xB3\xA3\xBB\xD8\xBC\xD2\xBF\xB4\xBF\xB4", "常回家看看"}, // read as Big5, all 5: a tie
        {"\xB6\xF8\xB0\xFC\xBA\xAC\xC1\xCB\xB9\xE9\xB5\xB5\xB3\xC9",
         "而包含了归档成"}, // uchardet: EUC-KR, which decodes
        // Big5
        {"\xA4\xEB\xAB\x47\xA5\x4E\xAA\xED\xA7\xDA\xAA\xBA\xA4\xDF", "月亮代表我的心"},
        {"\xB2\xA2\xBB\x65\xBB\x65", "甜蜜蜜"},
        {"\xA4\x6A\xAE\xFC\xB0\xDA \xAC\x47\xB6\x6D", "大海啊 故鄉"},
        {"\xB4\xB8\xA4\xD1", "晴天"}, // read as GB18030, half common
    };
    for (const auto& c : cases) {
        // The second check adds a CR LF, which must neither tip the choice of encoding nor be
        // changed: decoding keeps line breaks as they are, and normalizeLineBreaks deals with them
        // separately.
        EXPECT_EQ(decoded(c.bytes), c.text) << c.text;
        EXPECT_EQ(decoded(std::string(c.bytes) + "\r\n"), std::string(c.text) + "\r\n") << c.text;
    }
}

// Kana read as GB18030 are rare characters, mostly: no Chinese, so uchardet's Shift_JIS stands.
TEST(LyricsImport, AShortLineOfLittleCommonChineseGoesByUchardet) {
    // A kana here is two bytes starting with 0x82, which GB18030 accepts as a pair too. Both
    // decodings succeed, so the share of common characters has to tell them apart.
    EXPECT_EQ(decoded("\x82\xB3\x82\xAD\x82\xE7 \x82\xB3\x82\xAD\x82\xE7"), "さくら さくら");
    EXPECT_EQ(decoded("\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD"), "こんにちは"); // 1 of 5 common
}

// Literals with zero bytes need the s suffix, or they would end at the first zero. Some are split
// in two because a hex escape takes in as many hex digits as follow: \xBF directly before abc
// would swallow the letters.
TEST(LyricsImport, DecodingRules) {
    using namespace std::string_literals;
    EXPECT_EQ(decoded("\xEF\xBB\xBF"
                      "abc"),
              "abc");
    EXPECT_EQ(decoded("\xFF\xFE"
                      "a\0b\0"s),
              "ab"); // the BOM decides, zeros and all
    // The UTF-32 LE mark starts with the UTF-16 LE one, FF FE, so the longer mark has to be tested
    // first. Otherwise the text would be read as U+0000, a, U+0000.
    EXPECT_EQ(decoded("\xFF\xFE\x00\x00"
                      "a\0\0\0"s),
              "a"); // UTF-32 LE, not UTF-16 LE
    // The bytes 3D D8 are the unit D83D, a high half with nothing after it. It becomes U+FFFD and
    // the text is still accepted.
    EXPECT_EQ(decoded("\xFF\xFE"
                      "\x3D\xD8"s),
              "\xEF\xBF\xBD");                        // a lone surrogate is replaced
    EXPECT_EQ(decoded("caf\xC3\xA9"), "caf\xC3\xA9"); // valid UTF-8 is taken as it is
    EXPECT_EQ(decoded("a\0b\0"s), "ab");              // UTF-16 LE without a BOM
    EXPECT_EQ(decoded("\0a\0\n"s), "a\n");            // and BE
    // The zeros are at offsets 0, 3 and 5: one on the even side from 一 (U+4E00), two on the odd
    // side from the letters. Detection must therefore weigh the sides and can't insist that the
    // zeros all fall on one.
    EXPECT_EQ(decoded("\x00\x4E"
                      "a\0b\0"s),
              "\xE4\xB8\x80"
              "ab");                                // 一 has its zero on the other side
    EXPECT_EQ(decoded("abc\0def"s), "<refused>");   // odd length: not UTF-16
    EXPECT_EQ(decoded("a\0\0\0b\0"s), "<refused>"); // U+0000 is no text
    // Zero bytes that can't be UTF-16 get the "not text" reason, while the test of refused
    // decodings below expects the "unknown encoding" one.
    EXPECT_EQ(decodeLyricsBytes("abc\0def"s, iconvDecode).refusal, kNotTextReason);
}

// A character cut off at the very end becomes one U+FFFD, however many of its bytes are there. In
// these cases a complete multi-byte character comes earlier; "caf\xE9" in the next test has none
// and is refused.
TEST(LyricsImport, TextThatDecodesCleanlyIsTaken) {
    const struct {
        const char* what;
        const char* bytes;
        const char* text;
    } cases[] = {
        {"tab and line breaks", "a\tb\r\nc\rd\n", "a\tb\r\nc\rd\n"},
        {"outside the BMP", "\xF0\x9F\x8E\xB5 \xF0\xA0\x80\x80", "\xF0\x9F\x8E\xB5 \xF0\xA0\x80\x80"},
        {"a variation selector of plane 14", "\xE8\xBE\xBB\xF3\xA0\x84\x80", "\xE8\xBE\xBB\xF3\xA0\x84\x80"},
        {"the replacement character", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
        {"last character cut short", "\xE6\x9C\x88\xE4\xBA", "\xE6\x9C\x88\xEF\xBF\xBD"},
        {"last character cut short after one byte",
         "\xE6\x9C\x88"
         "abc\xF0",
         "\xE6\x9C\x88"
         "abc\xEF\xBF\xBD"},
        {"last character cut short after three bytes",
         "\xE6\x9C\x88"
         "abc\xF0\x9F\x8E",
         "\xE6\x9C\x88"
         "abc\xEF\xBF\xBD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decoded(c.bytes), c.text) << c.what;
}

// A decoding is refused when it gives what no lyrics hold: controls, private use, noncharacters,
// code points of planes that have none assigned.
TEST(LyricsImport, DecodingsThatGiveNoTextAreRefused) {
    using namespace std::string_literals;
    std::string taggedControls; // zeros enough to pass for UTF-16
    // A block is 18 bytes, with zeros at offsets 10, 13 and 17. Read as UTF-16 LE, offsets 12 and
    // 13 give U+0002, the control that has to cause the refusal.
    while (taggedControls.size() < 280)
        taggedControls += "[00:01.00]\0\x01\x02\0abc\0"s;
    // Sixteen blocks make 288 bytes. The cut to 280 keeps the length even, so the text isn't
    // turned away for an odd length before its characters are looked at.
    taggedControls.resize(280);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"controls read as UTF-16", taggedControls},
        {"UTF-16 with a BOM, all zeros", "\xFE\xFF"s + std::string(48, '\0')},
        {"random bytes read as UTF-16", pseudoRandomBytes(64, 57)},
        {"stray bytes in ASCII", "abc\x80\x80"
                                 "def"},
        {"a single-byte encoding, whose guess tells nothing", "caf\xE9 au lait"},
        {"ASCII and one byte that could start a character", "caf\xE9"},
        {"rare characters in GB18030 and in Big5, uchardet guessing neither", "\xF7\xA1\xF7\xA2"},
        {"stray byte in UTF-8", "\xE4\xBD\xA0\xE5\xA5\xBD\x80\xE4\xB8\x96\xE7\x95\x8C"},
        {"terminal escapes in [ti:]", "[ti:a\x1B[2Jb\x07]\n[00:01]a"},
        {"C1 control", "a\xC2\x9B"},
        {"DEL", "a\x7F"},
        {"private use", "a\xEE\x80\x80"},
        {"private use plane", "a\xF3\xB0\x80\x80"},
        {"noncharacter", "a\xEF\xB7\x90"},
        {"noncharacter at a plane's end", "a\xF0\x9F\xBF\xBF"},
        {"unassigned plane", "a\xF1\x80\x80\x80"},
        {"plane 14 beyond its tags and selectors", "a\xF3\xA0\x80\x80"},
    };
    for (const auto& c : cases) {
        // A refusal has to show in both fields: no text, and the reason that fits bytes whose
        // encoding could not be told.
        const DecodedText d = decodeLyricsBytes(c.bytes, iconvDecode);
        EXPECT_FALSE(d.text) << c.what << ": " << d.text.value_or("");
        EXPECT_EQ(d.refusal, kUnknownEncodingReason) << c.what;
    }

    // What the legacy decoder gives is held to the same rule.
    std::ifstream gbk(kFixtures / "gbk.lrc", std::ios::binary);
    // The empty braces are a default-constructed iterator, which stands for the end of the stream.
    const std::string bytes{std::istreambuf_iterator<char>(gbk), {}};
    // Ignores its arguments and gives an escape character for whatever encoding is tried, so no
    // candidate can pass. The refusal then rests on the check of the decoder's output, as the
    // bytes themselves decode well in the first test.
    const LegacyDecoder withControl = [](std::string_view, const std::string&) {
        return std::optional<std::string>("a\x1B");
    };
    EXPECT_EQ(decodeLyricsBytes(bytes, withControl).refusal, kUnknownEncodingReason);
}

// The overlong cases spell "/" (U+002F) in two and three bytes. ED A0 80 would be U+D800 and F4 90
// 80 80 would be U+110000. B5 is a continuation byte and can't start a character. Unlike the
// decoder, this check makes no allowance for a cut-off end.
TEST(LyricsImport, StrictUtf8) {
    const struct {
        const char* bytes;
        bool valid;
    } cases[] = {
        {"caf\xC3\xA9 \xE4\xBD\xA0 \xF0\x9F\x8E\xB5", true},
        {"\xC0\xAF", false},         // overlong
        {"\xE0\x80\xAF", false},     // overlong
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\xC3", false},             // cut off
        {"\xB5\xC4", false},         // GBK 的
    };
    for (const auto& c : cases)
        EXPECT_EQ(isStrictUtf8(c.bytes), c.valid) << c.bytes;
}

// CR LF counts as one break, so two of them leave one blank line. Blank lines at the end go, also
// when they hold spaces or tabs, but those at the start stay, and so do the spaces after the last
// text.
TEST(LyricsImport, LineBreaksAndTrailingBlankLines) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\r\nb\r\n", "a\nb"},   {"a\rb\r", "a\nb"},
        {"a\n\n \n\t\n", "a"},    {"\n\na\n\nb  \n\n", "\n\na\n\nb  "},
        {" \n \n", ""},           {"", ""},
        {"a\r\n\r\nb", "a\n\nb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalizeLineBreaks(c.in), c.out) << c.in;
}

// Lines are sorted by time. In the first case the times are 62.03, 60, 61.5 and 61.2 seconds,
// which gives b, d, c, a: a second colon sets off a fraction, not seconds after hours and minutes.
// Without a time tag on any line nothing is stripped and [ti:] isn't used for the name, so "f"
// from f.lrc stands.
TEST(LyricsImport, LrcRules) {
    const struct {
        const char* what;
        const char* text;
        const char* name;
        const char* lyrics;
    } cases[] = {
        {"forms", "[01:02.03]a\n[1:00]b\n[01:01.500]c\n[01:01:20]d", "f", "b\nd\nc\na"},
        {"id tags",
         "[ti: 夜曲 "
         "]\n[ar:x]\n[al:y]\n[by:z]\n[offset:+500]\n[length:03:20]\n[re:r]\n[ve:1]\n[xx:?]\n[00:01]a",
         "夜曲", "a"},
        {"repeated time tags", "[00:10][00:30]副歌\n[00:20]主歌", "f", "副歌\n主歌\n副歌"},
        {"translation after its original", "[00:02]B\n[00:01]A\n[00:01]A 译\n[00:02]B 译", "f",
         "A\nA 译\nB\nB 译"},
        {"word tags", "[00:01.00]<00:01.00>你<00:01.50>好 <00:02.00>", "f", "你好"},
        {"timed empty line stays, trailing ones go", "[00:01]a\n[00:02]\n[00:03]b\n[00:04]\n[00:05]", "f",
         "a\n\nb"},
        {"untimed line follows the line before it", "[00:02]b\n[00:01]a\n(a)\n\n[00:03]c", "f",
         "a\n(a)\nb\nc"},
        {"empty title: the file name", "[ti:]\n[00:01]a", "f", "a"},
        {"no time tags: plain text", "[ti:夜曲]\n[ar:x]\n<00:01.00>a", "f", "[ti:夜曲]\n[ar:x]\n<00:01.00>a"},
        {"a bracket that is no time tag", "[00:01]a\n[intro]\n[0:1x]b", "f", "a\n[intro]\n[0:1x]b"},
    };
    for (const auto& c : cases) {
        const ImportedLyrics r = imported("f.lrc", c.text);
        EXPECT_EQ(r.name, c.name) << c.what;
        EXPECT_EQ(r.lyrics, c.lyrics) << c.what;
    }
}

TEST(LyricsImport, LrcLineTimes) {
    const std::optional<std::int64_t> none;
    const struct {
        const char* what;
        const char* text;
        const char* lyrics;
        LineTimes times;
    } cases[] = {
        {"every tag form, minutes past 59",
         "[01:02.03]a\n[1:00]b\n[01:01.500]c\n[01:01:20]d\n[75:02.5]e",
         "b\nd\nc\na\ne",
         {60000, 61200, 61500, 62030, 4502500}},
        {"a positive offset shows the lines sooner, never before 0",
         "[offset: +500]\n[00:01.00]a\n[00:00.20]b",
         "b\na",
         {0, 500}},
        {"a negative offset in ms", "[offset:-250ms]\n[00:01]a", "a", {1250}},
        {"spaces around the sign and unit", "[offset: - 250 MS ]\n[00:01]a", "a", {1250}},
        {"an offset after the lines", "[00:02]a\n[offset:1000]", "a", {1000}},
        {"an offset that is no number", "[offset:soon]\n[00:02]a", "a", {2000}},
        {"each copy of a repeated line at its time",
         "[00:10][00:30]副歌\n[00:20]主歌",
         "副歌\n主歌\n副歌",
         {10000, 20000, 30000}},
        {"untimed lines have none",
         "intro\n[00:02]b\n[00:01]a\n(a)\n\n[00:03]c",
         "intro\na\n(a)\nb\nc",
         {none, 1000, none, 2000, 3000}},
        {"a byte order mark", "\xEF\xBB\xBF[00:01]a\r\n[00:02]b\r\n", "a\nb", {1000, 2000}},
        {"trailing blank lines go with their times",
         "[00:01]a\n[00:02]\n[00:03]b\n[00:04]\n[00:05]",
         "a\n\nb",
         {1000, 2000, 3000}},
        {"no time left: none", "a\n[00:05]", "a", {}},
        {"plain text", "a\nb", "a\nb", {}},
    };
    for (const auto& c : cases) {
        const ImportedLyrics r = imported("f.lrc", c.text);
        EXPECT_EQ(r.lyrics, c.lyrics) << c.what;
        EXPECT_EQ(r.lineTimes, c.times) << c.what;
    }

    const Clock clock = Clock::system();
    const auto added = addImportedSongs(sampleDocument(makeSampleSong(clock)), clock,
                                        {imported("f.lrc", "[00:01]a\n[00:02]b"), imported("g.txt", "c")});
    ASSERT_TRUE(added);
    EXPECT_EQ(added->songs[0].lineTimes, (LineTimes{1000, 2000}));
    EXPECT_TRUE(added->songs[1].lineTimes.empty());
}

// Enough lines for a sort that is not stable to move a translation before its original.
TEST(LyricsImport, TranslationsKeepTheirPlaceInALongFile) {
    // Twenty pairs are written from the latest time to the earliest, both lines of a pair with the
    // same tag, so sorting must reverse the pairs and yet keep the order inside them.
    std::string text, expected;
    for (int i = 19; i >= 0; --i) {
        const std::string tag = "[00:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".00]";
        text += tag + "原" + std::to_string(i) + "\n" + tag + "译" + std::to_string(i) + "\n";
    }
    // The break goes before each pair but the first, because imported lyrics don't end in one.
    for (int i = 0; i < 20; ++i)
        expected += (i ? "\n原" : "原") + std::to_string(i) + "\n译" + std::to_string(i);
    EXPECT_EQ(imported("f.lrc", text).lyrics, expected);
}

// A name made from a file is one line without controls, however the file spells it.
TEST(LyricsImport, NamesAreOneCleanLine) {
    // Only the control characters go: ESC [ 2 J leaves "[2J". Line breaks, U+2028 and U+2029
    // become spaces, CR LF a single one, and the ends are trimmed. If nothing is left, the default
    // name is used. The last case holds a [ti:] title to the same rule.
    const struct {
        const char* file;
        const char* text;
        const char* name;
    } cases[] = {
        {"a\x1B]0;PWNED\x07\x1B[2J\nb.txt", "歌词", "a]0;PWNED[2J b"},
        {"第一行\r\n第二行.lrc", "歌词", "第一行 第二行"},
        {"a\xC2\x9B"
         "31mb.txt",
         "歌词", "a31mb"},
        {"\x1B\n\x07.txt", "歌词", "未命名歌曲"},
        {"bad\xFF.txt", "歌词", "bad\xEF\xBF\xBD"},
        {"f.lrc", "[ti: 夜\u2028曲\u2029 ]\n[00:01]a", "夜 曲"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(imported(c.file, c.text).name, c.name) << c.file;
}

// Just the last extension is dropped, and a name that is a dot and letters counts as having none.
// " .txt" does have one: its stem is a single space, which trims to nothing and gives the default
// name.
TEST(LyricsImport, NameIsTheFileNameWithoutItsExtension) {
    const struct {
        const char* file;
        const char* name;
    } cases[] = {
        {"夜曲.txt", "夜曲"},   {"a.b.lrc", "a.b"}, {"无扩展名", "无扩展名"},
        {" 空格 .txt", "空格"}, {".txt", ".txt"},   {" .txt", "未命名歌曲"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(imported(c.file, "歌词").name, c.name) << c.file;
    // Text without time tags also has its line breaks normalized and its blank end removed.
    EXPECT_EQ(imported("a.txt", "第一行\r\n第二行\r\n\r\n").lyrics, "第一行\n第二行");
}

TEST(LyricsImport, RefusedFilesAndTheirText) {
    cantiva::testing::TempDir dir;
    const auto big = dir.path / "big.txt";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the importer reads it. The same goes for the files below.
    std::ofstream(big, std::ios::binary) << std::string(2 * 1024 * 1024, 'a');
    const auto exact = dir.path / "exact.txt";
    std::ofstream(exact, std::ios::binary) << std::string(kMaxFileBytes, 'a');
    // One byte past the limit, next to a file of exactly the limit, pins the comparison: the limit
    // itself is still accepted.
    const auto over = dir.path / "over.txt";
    std::ofstream(over, std::ios::binary) << std::string(kMaxFileBytes + 1, 'a');
    std::string moons; // 1 MiB less one byte of 月
    for (std::size_t i = 0; i < kMaxFileBytes / 3; ++i)
        moons += "\xE6\x9C\x88";
    const auto under = dir.path / "under.txt";
    std::ofstream(under, std::ios::binary) << moons;
    const auto cut = dir.path / "cut.txt"; // the same, its last 月 cut short
    // The "a" makes up for the byte taken off, so this file is as long as the one before, and its
    // last 月 has two of its three bytes.
    std::ofstream(cut, std::ios::binary) << "a" << moons.substr(0, moons.size() - 1);

    const struct {
        std::filesystem::path file;
        std::string_view reason; // empty: imported
    } cases[] = {
        {kFixtures / "binary.bin", kNotTextReason},
        {big, kTooLargeReason},
        {exact, ""},
        {over, kTooLargeReason},
        {under, ""},
        {cut, ""},
        {dir.path / "missing.lrc", kUnreadableReason},
        {dir.path, kUnreadableReason}, // a folder
        {kFixtures / "empty.txt", ""},
    };
    for (const auto& c : cases) {
        const FileImport r = importLyricsFile(c.file, iconvDecode);
        EXPECT_EQ(r.refusal, c.reason) << c.file;
        // The refusal is empty exactly when there is a song, so callers may test either one.
        EXPECT_EQ(r.lyrics.has_value(), c.reason.empty()) << c.file;
    }
    // An empty file is no error: it gives a song with no lyrics, named after the file.
    const FileImport empty = importLyricsFile(kFixtures / "empty.txt", iconvDecode);
    EXPECT_EQ(empty.lyrics->name, "empty");
    EXPECT_EQ(empty.lyrics->lyrics, "");
    // The message names the file without its folder: over.txt lies in a temporary directory that
    // doesn't appear in the text.
    EXPECT_EQ(refusalText(importLyricsFile(kFixtures / "binary.bin", iconvDecode)),
              "无法导入《binary.bin》：不是文本文件");
    EXPECT_EQ(refusalText(importLyricsFile(over, iconvDecode)), "无法导入《over.txt》：文件超过 1 MiB");
    const auto cutShort = importLyricsFile(cut, iconvDecode).lyrics;
    ASSERT_TRUE(cutShort);
    // The two bytes left of the last 月 become the three of U+FFFD, so the lyrics are one byte
    // longer than the file and come to exactly the limit. Growth in decoding must not cause a
    // refusal.
    EXPECT_EQ(cutShort->lyrics.size(), kMaxFileBytes); // "a", the 月s, U+FFFD for the last
    EXPECT_TRUE(cutShort->lyrics.ends_with("\xE6\x9C\x88\xEF\xBF\xBD"));
}

// The sample library has one song, so three imports make four, with the old one last under its old
// id. A song with empty lyrics is added like the others.
TEST(LyricsImport, SongsGoToTheFrontInTheOrderGivenTheFirstActive) {
    const Clock clock = Clock::system();
    const LibraryState before = sampleDocument(makeSampleSong(clock));
    const auto after = addImportedSongs(before, clock, {{"一", "a"}, {"二", "b"}, {"三", ""}});
    ASSERT_TRUE(after);
    ASSERT_EQ(after->songs.size(), 4u);
    EXPECT_EQ(after->songs[0].name, "一");
    EXPECT_EQ(after->songs[1].name, "二");
    EXPECT_EQ(after->songs[2].name, "三");
    EXPECT_EQ(after->songs[3].id, before.songs[0].id);
    EXPECT_EQ(after->activeSongId, after->songs[0].id);
    EXPECT_EQ(after->songs[1].lyrics, "b");
    EXPECT_NE(after->songs[0].id, after->songs[1].id);
    // With nothing to add there is no new state at all, rather than an unchanged copy.
    EXPECT_FALSE(addImportedSongs(before, clock, {}));
}
