// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <memory>

#include "core/editor/reading_ops.hpp"
#include "core/library/library_document.hpp"
#include "core/library/library_ops.hpp"

using namespace cantiva;
using Keys = std::vector<CharKey>;

namespace {

// Ids "1000-1", "1000-2", …: one per reading made.
Clock countingClock() {
    // The counter sits behind a shared_ptr, so copies of the lambda go on counting together. The
    // shift by 48 moves it into the top 16 bits, the part that appears in the expected ids as 1, 2
    // and so on.
    auto n = std::make_shared<std::uint64_t>(0);
    return Clock{[] { return std::int64_t(1000); }, [n] { return ++*n << 48; }};
}

Song song(std::vector<Annotation> annotations = {}) {
    Song s;
    s.id = "s1";
    // Keys by character: 0-0 你, 0-1 好, 0-2 the comma, 0-3 行, 0-4 the space, 0-5 A and 1-0 了. The
    // expectations below rest on these positions.
    s.lyrics = "你好，行 A\n了";
    s.createdAt = 5;
    s.updatedAt = 6;
    s.annotations = std::move(annotations);
    return s;
}

struct RowView {
    std::string key;
    std::string character;
    std::vector<std::string> candidates;
    std::size_t picked;
    bool operator==(const RowView&) const = default;
};

std::vector<RowView> view(const std::vector<ReadingRow>& rows) {
    std::vector<RowView> out;
    for (const auto& r : rows)
        out.push_back({r.key, r.character, {r.candidates.begin(), r.candidates.end()}, r.picked});
    return out;
}

Annotation mark(std::string id, std::string text, Keys keys) {
    return Annotation{std::move(id), "mark", std::move(text), std::move(keys), {}};
}

} // namespace

TEST(ReadingOps, RowsSkipSpacesAndPunctuationInKeyOrder) {
    const auto rows =
        readingRows(song(), {"1-0", "0-3", "0-2", "0-0", "0-4", "0-5", "0-1"}, ReadingKind::Pinyin);
    const std::vector<RowView> expected = {
        {"0-0", "你", {"nǐ"}, 0},
        {"0-1", "好", {"hǎo", "hào"}, 0},
        // By how common they are; the rarest, héng, last.
        {"0-3", "行", {"xíng", "háng", "xìng", "hàng", "héng"}, 0},
        {"0-5", "A", {}, 0},
        {"1-0", "了", {"le", "liǎo", "liào"}, 0},
    };
    EXPECT_EQ(view(rows), expected);
    EXPECT_EQ(rows.back().line, 1u);

    const auto cantonese = songReadingRows(song(), ReadingKind::Jyutping);
    ASSERT_EQ(cantonese.size(), 5u);
    EXPECT_EQ(cantonese[2].candidates.front(), "hang4");
    EXPECT_EQ(cantonese[2].commonCount, 4u); // hang4 hang6 haang4 hong4; hong2 and the rarer ones later

    for (char32_t skipped :
         {U' ', U'\u3000', U'，', U'。', U'！', U'…', U'—', U'、', U'「', U'·', U'?', U'~'})
        EXPECT_FALSE(takesReading(skipped)) << std::uint32_t(skipped);
    for (char32_t kept : {U'行', U'A', U'7', U'\U0001F3B5'})
        EXPECT_TRUE(takesReading(kept)) << std::uint32_t(kept);
}

TEST(ReadingOps, RowsAreReadByTheirWords) {
    Song s = song();
    s.lyrics = "银行\n长大了";
    // The selection alone is read within its line: 行 of 银行 is háng even when picked alone.
    const auto rows = readingRows(s, {"0-1", "1-0", "0-1e300", "x-y", "9-0", "0-9"}, ReadingKind::Pinyin);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].candidates[rows[0].picked], "háng");
    EXPECT_EQ(rows[1].candidates[rows[1].picked], "zhǎng");
    const auto all = songReadingRows(s, ReadingKind::Jyutping);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[1].candidates[all[1].picked], "hong4");
    EXPECT_EQ(all[2].candidates[all[2].picked], "zoeng2");
    for (const auto& row : all)
        EXPECT_TRUE(row.commonCount >= 1 && row.commonCount <= row.candidates.size()) << row.character;
}

TEST(ReadingOps, PickStartsAtTheReadingOfThatKindAlreadyCarried) {
    const Song s =
        song({makeReadingMark("r1", "0-3", "háng", ReadingKind::Pinyin), mark("m1", "hàng", {"0-1"})});
    // háng is the second candidate of 行, hence index 1; without a reading the pick would be 0.
    EXPECT_EQ(readingRows(s, {"0-3"}, ReadingKind::Pinyin).front().picked, 1u);
    EXPECT_EQ(readingRows(s, {"0-1"}, ReadingKind::Pinyin).front().picked, 0u); // a plain mark is no reading
}

TEST(ReadingOps, ApplyReplacesSameKindReadingsInOneChange) {
    const Annotation oldPinyin = makeReadingMark("old-p", "0-3", "xíng", ReadingKind::Pinyin);
    const Annotation keptJyutping = makeReadingMark("old-j", "0-3", "hang4", ReadingKind::Jyutping);
    const Annotation keptPinyin = makeReadingMark("old-q", "0-0", "nǐ", ReadingKind::Pinyin);
    const Annotation plain = mark("m1", "延", {"0-3"});
    LibraryState library{{song({oldPinyin, keptJyutping, keptPinyin, plain})}, "s1"};

    auto rows = readingRows(activeSong(library), {"0-3", "0-5", "1-0"}, ReadingKind::Pinyin);
    rows[0].picked = 1; // 行 as háng; A has none
    // A yields no reading and uses up no id, so the two made are numbered 1000-1 and 1000-2.
    const auto step = applyReadings(library, rows, ReadingKind::Pinyin, countingClock());

    ASSERT_TRUE(step.libraryChanged);
    EXPECT_TRUE(step.selection.empty());
    const Song& after = activeSong(step.library);
    EXPECT_EQ(after.updatedAt, 1000);
    // Untouched annotations keep their order and the new readings follow at the end. old-p goes
    // because its character and kind are both in the rows; old-j differs in kind, old-q in
    // character, and m1 is no reading.
    const std::vector<Annotation> expected = {
        keptJyutping,
        keptPinyin,
        plain,
        makeReadingMark("1000-1", "0-3", "háng", ReadingKind::Pinyin),
        makeReadingMark("1000-2", "1-0", "le", ReadingKind::Pinyin),
    };
    EXPECT_EQ(after.annotations, expected);

    // Rows without a candidate to apply leave the library as it was, updatedAt included.
    const auto nothing = applyReadings(library, readingRows(song(), {"0-5"}, ReadingKind::Pinyin),
                                       ReadingKind::Pinyin, countingClock());
    EXPECT_FALSE(nothing.libraryChanged);
    EXPECT_EQ(nothing.library, library);
}

TEST(ReadingOps, StoredAsAMarkWithOneExtraMember) {
    const Song s = song({makeReadingMark("1-a", "0-3", "háng", ReadingKind::Pinyin),
                         makeReadingMark("1-b", "1-0", "liu5", ReadingKind::Jyutping)});
    const std::string text = serializeSong(s);
    EXPECT_NE(
        text.find(
            R"("annotations":[{"id":"1-a","type":"mark","text":"háng","keys":["0-3"],"reading":"pinyin"},)"
            R"({"id":"1-b","type":"mark","text":"liu5","keys":["1-0"],"reading":"jyutping"}])"),
        std::string::npos)
        << text;

    // The song text is put between a document's head and tail to be loaded like a saved library.
    // The check on usedSample comes first, since otherwise the annotations read next would not be
    // those of the text.
    const auto loaded = loadLibrary(documentHead() + text + documentTail("s1"), song(), Clock::fixed(1));
    ASSERT_FALSE(loaded.usedSample);
    const auto& read = activeSong(loaded.state).annotations;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(readingKindOf(read[0]), ReadingKind::Pinyin);
    EXPECT_EQ(readingKindOf(read[1]), ReadingKind::Jyutping);
    // Writing the loaded song again has to give the same bytes, so the extra member survives with
    // its place and value.
    EXPECT_EQ(serializeSong(activeSong(loaded.state)), text);
}

// Each variant fails in one respect: two keys, another type, an unlisted kind, no kind at all.
TEST(ReadingOps, OnlyAOneCharacterMarkWithAKnownKindIsAReading) {
    Annotation twoKeys = makeReadingMark("a", "0-0", "nǐ", ReadingKind::Pinyin);
    twoKeys.keys.push_back("0-1");
    Annotation note = makeReadingMark("b", "0-0", "nǐ", ReadingKind::Pinyin);
    note.type = "note";
    Annotation unknown = makeReadingMark("c", "0-0", "nǐ", ReadingKind::Pinyin);
    // makeReadingMark puts the kind into the last stored member as raw JSON, so the quotes belong
    // to the value.
    unknown.stored.members.back().json = R"("zhuyin")";
    for (const auto& a : {twoKeys, note, unknown, mark("d", "nǐ", {"0-0"})})
        EXPECT_FALSE(readingKindOf(a)) << a.id;
}

TEST(ReadingOps, DeleteBySelectionTakesOnlyReadingsOnSelectedCharacters) {
    const Annotation pinyin = makeReadingMark("p", "0-3", "xíng", ReadingKind::Pinyin);
    const Annotation jyutping = makeReadingMark("j", "0-3", "hang4", ReadingKind::Jyutping);
    const Annotation elsewhere = makeReadingMark("e", "0-0", "nǐ", ReadingKind::Pinyin);
    const Annotation plain = mark("m", "延", {"0-3", "0-5"});
    const LibraryState library{{song({pinyin, jyutping, elsewhere, plain})}, "s1"};
    Selection selection;
    // The plain mark lies on both selected keys and is still kept; the reading on 0-0 is outside
    // the selection.
    selection.selectedKeys = {"0-5", "0-3"};

    EXPECT_EQ(overlappingReadings(library, selection), (std::vector<Annotation>{pinyin, jyutping}));
    const auto step = deleteReadingsBySelection(library, selection, 77);
    ASSERT_TRUE(step.libraryChanged);
    EXPECT_EQ(activeSong(step.library).annotations, (std::vector<Annotation>{elsewhere, plain}));
    EXPECT_EQ(activeSong(step.library).updatedAt, 77);
    EXPECT_TRUE(step.selection.empty());

    // 0-5 is covered by the plain mark alone, so nothing is deleted and the selection stays,
    // unlike after a deletion, which empties it.
    selection.selectedKeys = {"0-5"};
    const auto none = deleteReadingsBySelection(library, selection, 77);
    EXPECT_FALSE(none.libraryChanged);
    EXPECT_EQ(none.selection, selection);
}
