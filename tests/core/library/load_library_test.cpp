// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/editor/char_keys.hpp"
#include "core/library/library_document.hpp"
#include "core/library/library_ops.hpp"

using namespace cantiva;

namespace {

// The time of the fixed clock, in milliseconds. Any createdAt or updatedAt that a load fills in
// must equal it.
constexpr std::int64_t kNow = 1700000000000;

// What a load gives, paired with the text that saving its state would store, so a test can check
// both the values and the exact bytes.
struct Loaded {
    LoadResult result;
    std::string written; // the text the first write stores
};

// The clock is fixed in time and fraction, so every id made during a load is "1700000000000-abc":
// the fraction 0xabc0000000000 loses its trailing zeros. Two ids filled in by one load are
// therefore equal in these tests.
Loaded load(const std::optional<std::string>& text) {
    const Clock clock = Clock::fixed(kNow, 0xabc0000000000ULL);
    const Song sample = makeSampleSong(clock);
    Loaded l{loadLibrary(text, sample, clock), {}};
    l.written = serializeLibrary(l.result.state);
    return l;
}

} // namespace

TEST(LoadLibrary, UnusableTextsGiveTheSampleDocument) {
    // preserve says whether the original text must be kept aside before it is overwritten. It is
    // false just for no text and for empty text, where there is nothing to lose.
    struct Case {
        std::optional<std::string> text;
        bool preserve;
    };
    // Opens 30000 lists inside one member and closes them again. The text is well-formed JSON, so
    // it is the depth alone that makes it unusable.
    const std::string deep = R"({"songs":[{"id":"a","name":"n","lyrics":"","x":)" + std::string(30000, '[') +
                             std::string(30000, ']') + "}]}";
    const Case cases[] = {
        {std::nullopt, false},
        {deep, true}, // nested past any real document: unusable, not a crash
        {"", false},
        {"not json", true},
        {"null", true},
        {"42", true},
        {"\"text\"", true},
        {"[1,2]", true},
        {R"({"songs":[]})", true},
        {R"({"songs":{}})", true},
        {R"({"activeSongId":"a"})", true},
        {R"({"songs":[null],"activeSongId":"a"})", true},
        {R"({"songs":[{"id":"a","name":"n","lyrics":""},null]})", true},
        {R"({"songs":[1,"x",[]]})", true}, // every element dropped: nothing usable is left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("<none>"));
        const auto l = load(c.text);
        EXPECT_TRUE(l.result.usedSample);
        EXPECT_EQ(l.result.preserveOriginal, c.preserve);
        ASSERT_EQ(l.result.state.songs.size(), 1u);
        EXPECT_EQ(l.result.state.songs[0].name, "晨光里的小河");
        // The active id must name the sample, not an id such as "a" that the unusable text
        // carried.
        EXPECT_EQ(l.result.state.activeSongId, l.result.state.songs[0].id);
    }
}

TEST(LoadLibrary, SampleSongHasTheDocumentedShape) {
    const auto song = load(std::nullopt).result.state.songs.at(0);
    EXPECT_EQ(song.id, "1700000000000-abc");
    EXPECT_EQ(song.createdAt, kNow);
    EXPECT_EQ(song.updatedAt, kNow);
    EXPECT_EQ(song.lyrics, "清晨的风吹过山岗 我轻轻唱起这歌\n小河流淌着昨天的梦 把心事说给月亮");
    EXPECT_TRUE(song.annotations.empty());
    EXPECT_FALSE(song.isFavorite || song.isPinned);
}

TEST(LoadLibrary, RepairsMissingAndFalsyMembersAndAppendsThemInOrder) {
    // Song a has a zero createdAt and lacks annotations and updatedAt; song b has null, an empty
    // string and false in their places. The two songs separate members that are present but empty
    // from members that are absent.
    const auto l =
        load(R"({"songs":[{"id":"a","name":"A","lyrics":"x","createdAt":0,"extra":{"k":[1,2.5]}},)"
             R"({"id":"b","name":"B","lyrics":"y","annotations":null,"createdAt":"","updatedAt":false,)"
             R"("isFavorite":true}],"activeSongId":"b","other":1})");
    EXPECT_FALSE(l.result.usedSample);
    // Filling in missing or empty members loses nothing, so it does not ask for a copy of the
    // original.
    EXPECT_FALSE(l.result.preserveOriginal);
    // A member that was present is repaired where it stands, so createdAt stays before extra.
    // Absent ones go to the end, annotations before updatedAt. An absent isFavorite or isPinned is
    // not added, the unknown member extra is kept inside the song, and other at the top level is
    // dropped.
    EXPECT_EQ(
        l.written,
        R"({"songs":[{"id":"a","name":"A","lyrics":"x","createdAt":1700000000000,"extra":{"k":[1,2.5]},)"
        R"("annotations":[],"updatedAt":1700000000000},)"
        R"({"id":"b","name":"B","lyrics":"y","annotations":[],"createdAt":1700000000000,)"
        R"("updatedAt":1700000000000,"isFavorite":true}],"activeSongId":"b"})");
}

TEST(LoadLibrary, ActiveIdFallsBackToTheFirstSong) {
    // Three ways to name no song: an unknown id, a number and null. Each must lead to the first
    // song.
    for (const char* active : {R"("zzz")", "7", "null"}) {
        const auto l =
            load(std::string(
                     R"({"songs":[{"id":"a","name":"A","lyrics":""},{"id":"b","name":"B","lyrics":""}],)") +
                 R"("activeSongId":)" + active + "}");
        EXPECT_EQ(l.result.state.activeSongId, "a") << active;
    }
}

TEST(LoadLibrary, DamagedEntriesAreDroppedOrFilledAndTheOriginalIsKept) {
    // One song that is no object, then one with nearly every member damaged. Of its seven
    // annotations the first is sound, the next three have a wrong id or an odd type, and the last
    // three cannot be used.
    const auto l = load(
        R"({"songs":[5,{"id":1,"name":null,"lyrics":[],"annotations":[)"
        R"({"id":"k1","type":"mark","text":"延","keys":["0-0"],"color":"red"},)"
        R"({"id":2,"type":"note","text":"t","keys":["0-1"]},)"
        R"({"id":"k3","type":"weird","text":"w","keys":["0-2"]},)"
        R"({"id":"k4","type":7,"text":"w","keys":["0-2"]},)"
        R"("bad",{"id":"k5","type":"mark","text":3,"keys":[]},{"id":"k6","type":"mark","text":"x","keys":[1]}],)"
        R"("isPinned":"yes","updatedAt":5}],"activeSongId":"x"})");
    ASSERT_FALSE(l.result.usedSample);
    EXPECT_TRUE(l.result.preserveOriginal);
    const auto& songs = l.result.state.songs;
    ASSERT_EQ(songs.size(), 1u);
    const Song& s = songs[0];
    // The number 1 is not taken over as the text "1"; the song gets a new id, and the active id,
    // which named no song, follows it.
    EXPECT_EQ(s.id, "1700000000000-abc");
    EXPECT_EQ(s.name, "未命名歌曲");
    EXPECT_EQ(s.lyrics, "");
    // The text "yes" counts as true, as a non-empty string does in JavaScript, but the change is
    // still listed as a repair.
    EXPECT_TRUE(s.isPinned);
    EXPECT_EQ(s.updatedAt, 5);
    // Seven entries less the three dropped ones: the bare string, the one whose text is a number
    // and the one with a number as key.
    ASSERT_EQ(s.annotations.size(), 4u);
    EXPECT_EQ(s.annotations[1].id, "1700000000000-abc");
    // An unknown type is kept as it is and listed as no repair, so a kind of annotation this
    // program does not know is not lost.
    EXPECT_EQ(s.annotations[2].type, "weird");
    // Messages count from 1 in the original lists, dropped entries included. The surviving song is
    // songs[0] in the state but "song 2" here, and "annotation 7" is the seventh entry read, not
    // the seventh kept. The filled-in createdAt and the corrected active id are not listed.
    EXPECT_EQ(l.result.repairs, (std::vector<std::string>{
                                    "song 1 dropped (not an object)",
                                    "song 2: id filled in with a new one (not text)",
                                    "song 2: name filled in with \"未命名歌曲\" (not text)",
                                    "song 2: lyrics filled in with an empty text (not text)",
                                    "song 2: annotation 2: id filled in with a new one (not text)",
                                    "song 2: annotation 5 dropped (not an object)",
                                    "song 2: annotation 6 dropped (no text)",
                                    "song 2: annotation 7 dropped (a key is not text)",
                                    "song 2: isPinned set to true (not true or false)",
                                }));
    // Repaired members keep their places, the unknown color survives, and even the type 7 is
    // written back as a number. Only createdAt, which was absent, is appended.
    EXPECT_EQ(l.written,
              R"({"songs":[{"id":"1700000000000-abc","name":"未命名歌曲","lyrics":"","annotations":[)"
              R"({"id":"k1","type":"mark","text":"延","keys":["0-0"],"color":"red"},)"
              R"({"id":"1700000000000-abc","type":"note","text":"t","keys":["0-1"]},)"
              R"({"id":"k3","type":"weird","text":"w","keys":["0-2"]},)"
              R"({"id":"k4","type":7,"text":"w","keys":["0-2"]}],)"
              R"("isPinned":true,"updatedAt":5,"createdAt":1700000000000}],)"
              R"("activeSongId":"1700000000000-abc"})");
}

TEST(LoadLibrary, AnnotationsOfTheWrongKindAreReplacedAndTheOriginalKept) {
    const auto l =
        load(R"({"songs":[{"id":"a","name":"A","lyrics":"","annotations":{"x":1}}],"activeSongId":"a"})");
    // Unlike the null annotations of an earlier test, this object holds something that the empty
    // list throws away, so the original must be kept.
    EXPECT_TRUE(l.result.preserveOriginal);
    EXPECT_TRUE(l.result.state.songs[0].annotations.empty());
    // The message adds the song's name to its number when the name is usable text; the song with a
    // null name above is called just "song 2".
    EXPECT_EQ(l.result.repairs, std::vector<std::string>{
                                    R"(song 1 ("A"): annotations replaced by an empty list (not a list))"});
}

TEST(LoadLibrary, EveryWrittenDocumentLoadsBackUnchanged) {
    // One document the program makes itself and one with escapes, a control character, an emoji
    // and a nested unknown member x. Both are already in the written form, so a load must change
    // no byte.
    const std::string docs[] = {
        serializeLibrary(load(std::nullopt).result.state),
        R"({"songs":[{"id":"a","name":"A \"q\" \\ \t","lyrics":"l1\nl2\r\u0001😀","annotations":[)"
        R"({"id":"n","type":"note","text":"气息\n不断","keys":["0-1","1-0"]}],"isFavorite":true,"isPinned":false,)"
        R"("createdAt":1,"updatedAt":2,"x":{"y":null,"z":[true,-3,1.25]}}],"activeSongId":"a"})",
    };
    for (const auto& doc : docs) {
        const auto once = load(doc);
        EXPECT_FALSE(once.result.preserveOriginal);
        EXPECT_EQ(once.written, doc);
        // Loads the output once more, to show that reading and writing settle at once and do not
        // drift with each start of the program.
        EXPECT_EQ(load(once.written).written, doc);
    }
}

TEST(LoadLibrary, OtherWritersMembersKeepTheirPlaceThroughAnEdit) {
    // The unknown members v and w stand in front of and between the known ones, so a writer that
    // put out its own fixed order, or added unknown members at the end, would fail.
    auto l = load(R"({"songs":[{"v":1.50E-7,"id":"a","name":"A","lyrics":"x","annotations":[)"
                  R"({"id":"n","w":{"b":[-0,2e21]},"type":"note","text":"t","keys":["0-0"]}],)"
                  R"("isFavorite":false,"createdAt":1,"updatedAt":2}],"activeSongId":"a"})");
    ASSERT_FALSE(l.result.preserveOriginal);
    // Changes one member of the song and one of its annotation. The new values must land in the
    // places the old ones had, with everything around them unmoved.
    const LibraryState edited = updateActiveSong(
        l.result.state,
        [](Song s) {
            s.lyrics = "y";
            s.annotations[0].text = "u";
            return s;
        },
        3);
    // Numbers are kept by value, not by spelling: 1.50E-7 becomes 1.5e-7, -0 becomes 0 and 2e21
    // becomes 2e+21, the forms JavaScript's JSON.stringify gives.
    EXPECT_EQ(serializeLibrary(edited),
              R"({"songs":[{"v":1.5e-7,"id":"a","name":"A","lyrics":"y","annotations":[)"
              R"({"id":"n","w":{"b":[0,2e+21]},"type":"note","text":"u","keys":["0-0"]}],)"
              R"("isFavorite":false,"createdAt":1,"updatedAt":3}],"activeSongId":"a"})");
}

TEST(LoadLibrary, TimestampsBeyondTheSixtyFourBitRangeAreNotIntegers) {
    // The second and third values are one step outside the signed 64-bit range on either side;
    // 1e400 and the 400 digits do not even fit a double. None may wrap round or be clamped.
    for (const std::string& value :
         std::vector<std::string>{"18446744073709551615", "9223372036854775808", "-9223372036854775809",
                                  "1e300", "1e400", "-1e400", std::string(400, '7')}) {
        SCOPED_TRACE(value);
        // updatedAt holds the largest signed 64-bit value, which must still be read exactly. The
        // name ends in half a surrogate pair, to see how a repair message shows it.
        const auto l = load(R"({"songs":[{"id":"a","name":"A\ud83d","lyrics":"","createdAt":)" + value +
                            R"(,"updatedAt":9223372036854775807}]})");
        ASSERT_FALSE(l.result.usedSample);
        EXPECT_EQ(l.result.state.songs[0].createdAt, kNow);
        EXPECT_EQ(l.result.state.songs[0].updatedAt, 9223372036854775807);
        EXPECT_TRUE(l.result.preserveOriginal);
        EXPECT_EQ(l.result.repairs,
                  std::vector<std::string>{R"(song 1 ("A\ud83d"): createdAt filled in with )"
                                           R"(the current time (not a whole number))"});
    }
}

// What a page could read and write, our own reader reads and writes back unchanged: lone surrogate
// escapes in every text, and numbers past the double range in members of other writers.
TEST(LoadLibrary, LoneSurrogatesAndNumbersPastTheDoubleRangeRoundTrip) {
    // A template with named slots. @id@ stands both in the song and as the active id, since an
    // active id that matched no song would be corrected and the text would change.
    const std::string doc =
        R"({"songs":[{"id":"@id@","name":"@name@","lyrics":"@lyrics@","annotations":[)"
        R"({"id":"n","type":"note","text":"@text@","keys":["@key@"],"w":@inner@}],)"
        R"("isFavorite":false,"isPinned":false,"createdAt":1,"updatedAt":2,"x":@outer@}],)"
        R"("activeSongId":"@id@"})";
    // Gives one slot the value under test and every other slot a plain default, replacing each
    // slot until none is found. A value must not contain a slot name, or the inner loop would not
    // end.
    const auto fill = [&](std::string_view slot, std::string_view value) {
        std::string text = doc;
        for (const auto& [name, fallback] : {std::pair{"@id@", "a"},
                                             {"@name@", "A"},
                                             {"@lyrics@", "l"},
                                             {"@text@", "t"},
                                             {"@key@", "0-0"},
                                             {"@inner@", "0"},
                                             {"@outer@", "null"}})
            for (std::size_t at; (at = text.find(name)) != std::string::npos;)
                text.replace(at, std::string_view(name).size(), name == slot ? value : fallback);
        return text;
    };
    // 400 nines are far past the largest double, about 1.8e308, so such a number can come back
    // unchanged only if its digits are kept.
    const std::string huge = std::string(400, '9');
    const std::pair<const char*, std::string> cases[] = {
        {"@id@", R"(a\ud800)"},  {"@name@", R"(\ud83d)"},  {"@lyrics@", R"(\udc00\n\ude00\ud83d x 😀)"},
        {"@text@", R"(\udbff)"}, {"@key@", R"(0-\udfff)"}, {"@outer@", R"({"\ud800":["\udc00",1e400]})"},
        {"@outer@", "-1E+400"},  {"@outer@", huge},        {"@inner@", "[{\"deep\":-" + huge + ".5e3}]"},
    };
    for (const auto& [slot, value] : cases) {
        const std::string text = fill(slot, value);
        SCOPED_TRACE(text);
        const auto l = load(text);
        ASSERT_FALSE(l.result.usedSample);
        EXPECT_FALSE(l.result.preserveOriginal);
        // Byte equality holds the spelling too: -1E+400 must keep its capital E, unlike the
        // in-range 1.50E-7 of the test before.
        EXPECT_EQ(l.written, text);
        ASSERT_EQ(l.result.state.songs.size(), 1u);
        // The opening {"songs":[ is 10 characters long and the last ], closes the song list, so
        // the text between them is the one song. Writing that song alone must give the same bytes
        // as writing it in the document.
        EXPECT_EQ(serializeSong(l.result.state.songs[0]), text.substr(10, text.rfind("],") - 10)); // the row
    }
    const Song song = load(fill("@lyrics@", R"(a\uD83Db)")).result.state.songs.at(0);
    EXPECT_EQ(song.lyrics, "a\xED\xA0\xBD"
                           "b");
    EXPECT_EQ(lineChars(song.lyrics), (std::vector<std::string>{"a", "\xED\xA0\xBD", "b"})); // one character
    EXPECT_NE(serializeSong(song).find(R"("lyrics":"a\ud83db")"), std::string::npos); // as a page writes it
}

// Rows read one by one give what the document they make gives, repairs and all; where only the
// document can tell, they give nothing and the document is read.
TEST(LoadLibrary, RowsReadOneByOneGiveWhatTheirDocumentGives) {
    // 509 lists inside the row's object make 510 levels, and the document's object and song list
    // bring that to 512. The row must still be read, both alone and in its document.
    const std::string deepRow =
        R"({"id":"d","name":"n","lyrics":"","x":)" + std::string(509, '[') + std::string(509, ']') + "}";
    // readAlone says whether loadLibraryRows is expected to give a result; where it is false, the
    // caller has to fall back to the whole document.
    struct Case {
        std::vector<std::string> rows;
        std::string active;
        bool readAlone;
    };
    const Case cases[] = {
        {{R"({"id":"a","name":"甲","lyrics":"一\n二","annotations":[{"id":"m","type":"mark","text":"延","keys":["0-0"]}],"isFavorite":true,"isPinned":false,"createdAt":1,"updatedAt":2})",
          R"({"id":"b","name":"乙","lyrics":"","annotations":[],"isFavorite":false,"isPinned":false,"createdAt":3,"updatedAt":4,"extra":[1,{"k":null}]})"},
         "b",
         true},
        // Repairs: filled in, dropped, a duplicate id, an active id that names no song.
        {{R"({"name":"无号","lyrics":"x"})",
          R"({"id":"a","name":"甲","lyrics":"","annotations":[{"text":"t"}]})",
          R"({"id":"a","name":"又甲","lyrics":""})"},
         "nobody",
         true},
        {{deepRow}, "d", true},
        // Only the document can tell: no JSON, nesting past the limit, no song at all, no rows.
        {{R"({"id":"a","name":"甲","lyrics":""})", "null"}, "a", false},
        {{R"({"id":"a","name":"甲","lyrics":""})"}, "a\xff", false},
        {{R"({"id":"a","name":"甲","lyrics":"")"}, "a", false},
        {{deepRow.substr(0, 38) + "[" + deepRow.substr(38) + "]"}, "d", false},
        {{}, "", false},
    };
    // Large enough to be read on two threads: clean, and with repairs in the second half.
    std::vector<std::string> large;
    // Eight rows of about 600 KiB each, some 4.8 MB together. The active song s5 lies in the
    // second half, so it must be found across the split.
    for (int i = 0; i < 8; ++i)
        large.push_back(R"({"id":"s)" + std::to_string(i) + R"(","name":"歌)" + std::to_string(i) +
                        R"(","lyrics":")" + std::string(600 * 1024, 'a') + R"(","annotations":[]})");
    std::vector<std::string> largeRepaired = large;
    // The seventh row has no id and a number for isPinned. Its repair messages must count from the
    // start of the whole list, not from the start of the second half.
    largeRepaired[6] = R"({"name":"无号","lyrics":"x","isPinned":1})";
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back({large, "s5", true});
    all.push_back({largeRepaired, "s1", true});
    // Both readers get the same fixed clock; otherwise the ids and times they fill in would differ
    // and the results could not be compared.
    const Clock clock = Clock::fixed(kNow, 0xabc0000000000ULL);
    for (const Case& c : all) {
        // The views point into c.rows and own nothing, so the rows have to outlive the call that
        // reads them.
        std::vector<std::string_view> views(c.rows.begin(), c.rows.end());
        // Builds the same document from its parts: the head, the rows joined by commas, and the
        // tail with the active id. With no rows it is a document with an empty song list.
        std::string document = documentHead();
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            document += (i ? "," : "") + c.rows[i];
        document += documentTail(c.active);
        const LoadResult whole = loadLibrary(document, makeSampleSong(clock), clock);
        const std::optional<LoadResult> alone = loadLibraryRows(views, c.active, clock);
        // The text shown on failure is cut to 300 bytes, since the large cases run to megabytes.
        ASSERT_EQ(alone.has_value(), c.readAlone) << document.substr(0, 300);
        // A refusal was the expected outcome here, so there is no result to compare.
        if (!alone)
            continue;
        EXPECT_EQ(serializeLibrary(alone->state), serializeLibrary(whole.state)) << document.substr(0, 300);
        EXPECT_EQ(alone->usedSample, whole.usedSample);
        EXPECT_EQ(alone->preserveOriginal, whole.preserveOriginal);
        EXPECT_EQ(alone->repairs, whole.repairs);
    }
}

// A record stored in the program's own form keeps no copy of its member list (a large library
// would hold one per song and annotation), and still writes back byte for byte; one in another
// writer's form keeps it.
TEST(LoadLibrary, RecordsInTheProgramsOwnFormKeepNoMemberList) {
    // The first song and its annotation have their members in the program's order. In the second,
    // name stands before id, and in its annotation text stands before type; that difference in
    // order is enough to need the stored list.
    const std::string own =
        R"({"songs":[{"id":"a","name":"甲","lyrics":"一","annotations":[{"id":"m","type":"mark","text":"延","keys":["0-0"]}],"isFavorite":false,"isPinned":false,"createdAt":1,"updatedAt":2},)"
        R"({"name":"乙","id":"b","lyrics":"","annotations":[{"id":"n","text":"轻","type":"note","keys":[]}],"isFavorite":false,"isPinned":false,"createdAt":1,"updatedAt":2}],"activeSongId":"a"})";
    const Loaded l = load(own);
    ASSERT_EQ(l.result.state.songs.size(), 2u);
    EXPECT_TRUE(l.result.state.songs[0].stored.empty());
    EXPECT_TRUE(l.result.state.songs[0].annotations[0].stored.empty());
    EXPECT_FALSE(l.result.state.songs[1].stored.empty());
    EXPECT_FALSE(l.result.state.songs[1].annotations[0].stored.empty());
    // Both songs must come back exactly, the first from the fixed order and the second from its
    // stored list.
    EXPECT_EQ(l.written, own);
}
