// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/songs/song_search.hpp"

using namespace cantiva;
using namespace cantiva::songs;

namespace {

Song song(std::string id, std::string name, std::string lyrics) {
    Song s;
    s.id = std::move(id);
    s.name = std::move(name);
    s.lyrics = std::move(lyrics);
    return s;
}

std::string foundIds(const SongSearch& search, const SharedSongs& songs) {
    std::string out;
    for (std::size_t i : search.found())
        out += songs[i].id;
    return out;
}

} // namespace

TEST(SongSearch, MatchingIgnoresCaseWidthAndRunsOfWhiteSpace) {
    struct Case {
        const char* text;
        const char* query;
        bool holds;
    };
    const Case cases[] = {
        {"Hello World", "hello", true},
        {"hello", "HELLO", true},
        {"ＬａＬａ Ｌａｎｄ", "la la", true},    // full-width letters
        {"La La", "ｌａ　ｌａ", true},           // full-width query, ideographic space
        {"Ｎｏ．１２３", "no.123", true},        // full-width digits and punctuation
        {"春眠\n\n不觉晓", "春眠 不觉晓", true}, // a run of line breaks is one space
        {"春眠 \t\u3000不觉晓", "眠\n不", true},
        {"春眠不觉晓", "眠 不", false}, // a space in the query needs white space in the text
        {"ÉCOLE Ärger", "école ä", true},
        {"ŁÓDŹ", "łódź", true},
        {"ΣΟΦΊΑ", "σοφ", true},
        {"ПРИВЕТ", "привет", true},
        {"处处闻啼鸟", "啼鸟", true},
        {"处处闻啼鸟", "啼鸣", false},
        {"abc", "abcd", false},
        {"", "a", false},
        {"anything", "", true},
        {"bad \xff byte", "bad \xef\xbf\xbd", true}, // malformed bytes count as U+FFFD
    };
    for (const Case& c : cases)
        EXPECT_EQ(holdsQuery(foldForSearch(c.text), foldForSearch(c.query)), c.holds)
            << c.text << " / " << c.query;
}

TEST(SongSearch, NameMatchesComeFirstThenLyricsEachInLibraryOrder) {
    SharedSongs songs{song("A", "晴天", "故事的小黄花"), song("B", "七里香", "窗外的麻雀 在电线杆上多嘴"),
                      song("C", "Rainy Day", "雨下整夜"), song("D", "稻香", "还记得你说家是唯一的城堡 雨天"),
                      song("E", "雨天", "")};
    SongSearch search;
    search.setSongs(songs);
    EXPECT_FALSE(search.active());
    EXPECT_EQ(foundIds(search, songs), "ABCDE");

    const std::pair<const char*, const char*> steps[] = {
        {"雨", "ECD"},  {"雨天", "ED"}, {"雨天x", ""}, {"雨", "ECD"},
        {"RAINY", "C"}, {"的", "ABD"},  {"", "ABCDE"},
    };
    for (const auto& [query, expected] : steps) {
        search.setQuery(query);
        EXPECT_EQ(foundIds(search, songs), expected) << query;
        SongSearch fresh; // the same answer as a search that starts from this query
        fresh.setSongs(songs);
        fresh.setQuery(query);
        EXPECT_EQ(foundIds(fresh, songs), expected) << query;
    }
}

TEST(SongSearch, FollowsChangedMovedAddedAndRemovedSongs) {
    SharedSongs songs{song("A", "一", "风"), song("B", "二", "雨"), song("C", "三", "风雨")};
    SongSearch search;
    search.setSongs(songs);
    search.setQuery("风");
    EXPECT_EQ(foundIds(search, songs), "AC");

    SharedSongs edited = songs; // shares the records; B's is copied when it changes
    edited.edit(1).lyrics = "清风";
    search.setSongs(edited);
    EXPECT_EQ(foundIds(search, edited), "ABC");
    search.setQuery("风雨");
    search.setQuery("风"); // asked before the change: answered anew
    EXPECT_EQ(foundIds(search, edited), "ABC");

    edited.move(2, 0);
    edited.erase(1);
    edited.insert(0, song("D", "风筝", ""));
    search.setSongs(edited);
    EXPECT_EQ(foundIds(search, edited), "DCB");
}

TEST(SongSearch, LettersAlsoFindNamesByTheirPinyin) {
    SharedSongs songs{song("A", "晨光里的小河", ""),   song("B", "行路难", ""),   song("C", "旅人", ""),
                      song("D", "Rainy Day", "guang"), song("E", "K歌之王", ""),  song("F", "小河淌水", ""),
                      song("G", "光年之外", "晨光"),   song("H", "Guang Yin", "")};
    SongSearch search;
    search.setSongs(songs);
    // In this order, so that the search also narrows, widens and starts over as a user types.
    const std::pair<const char*, const char*> steps[] = {
        {"c", "AF"},                              // 晨, and 淌 read chǎng
        {"cg", "A"},        {"cgl", "A"},         // initials
        {"chenguang", "A"}, {"ChenGuangLi", "A"}, // case does not count
        {"guangli", "A"},   {"chgl", "A"},        // each syllable in full or by leading letters
        {"hgl", ""},                              // but from a syllable's start
        {"enguang", ""},                          // never from inside a syllable
        {"chenguangx", ""}, {"xiaohe", "AF"},
        {"xiao he", "AF"},  {"chen guang li", "A"}, // spaces between syllables do not count
        {"xinglu", "B"},                            // 行: either reading
        {"hanglunan", "B"}, {"hln", "B"},
        {"lvren", "C"}, // ü as v or u
        {"luren", "C"},     {"lr", "C"},
        {"kgzw", "E"},                         // a Latin letter is a syllable of its own
        {"rainy", "D"},     {"rd", ""},        // a Latin name by its text only
        {"yday", ""},       {"guang", "HAGD"}, // the name as written, then its pinyin, then the lyrics
        {"english", ""},
    };
    for (const auto& [query, expected] : steps) {
        search.setQuery(query);
        EXPECT_EQ(foundIds(search, songs), expected) << query;
        SongSearch fresh;
        fresh.setSongs(songs);
        fresh.setQuery(query);
        EXPECT_EQ(foundIds(fresh, songs), expected) << query;
    }
}

// White space alone asks for nothing: the list stays whole and in its order.
TEST(SongSearch, WhiteSpaceAloneIsNoQuery) {
    SharedSongs songs{song("A", "甲", "x y"), song("B", "乙 丙", ""), song("C", "丁", "")};
    SongSearch search;
    search.setSongs(songs);
    for (const char* query : {" ", "   ", "\t", "\u3000"}) {
        search.setQuery(query);
        EXPECT_FALSE(search.active()) << query;
        EXPECT_EQ(foundIds(search, songs), "ABC") << query;
    }
}
