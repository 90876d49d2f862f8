// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Library documents for tests to start from, written as the program writes them: compact, keys
// in the program's order, every song neither favourite nor pinned and made and changed at time 1.
// Tests that feed odd documents (damaged, unknown members, other key orders) keep their own text.
#pragma once

#include <string>
#include <vector>

#include "core/library/json_writer.hpp"

namespace cantiva::testing {

struct AnnotationFixture {
    std::string id;
    std::string type; // "mark" or "note"
    std::string text;
    std::vector<std::string> keys;
};

// The JSON array of those annotations, as a song stores it.
inline std::string annotationsJson(const std::vector<AnnotationFixture>& annotations) {
    std::string out = "[";
    for (const AnnotationFixture& a : annotations) {
        if (out.size() > 1)
            out += ',';
        out += "{\"id\":";
        json::appendString(out, a.id);
        out += ",\"type\":";
        json::appendString(out, a.type);
        out += ",\"text\":";
        json::appendString(out, a.text);
        out += ",\"keys\":[";
        for (std::size_t i = 0; i < a.keys.size(); ++i) {
            if (i)
                out += ',';
            json::appendString(out, a.keys[i]);
        }
        out += "]}";
    }
    return out + "]";
}

struct SongFixture {
    std::string id;
    std::string name;
    std::string lyrics;             // plain text: line breaks as '\n', escaped when written
    std::string annotations = "[]"; // the JSON array, written as it is
};

struct LibraryFixture {
    std::vector<SongFixture> songs;
    std::string activeSongId;

    std::string json() const {
        std::string out = "{\"songs\":[";
        for (std::size_t i = 0; i < songs.size(); ++i) {
            const SongFixture& s = songs[i];
            out += i ? ",{\"id\":" : "{\"id\":";
            json::appendString(out, s.id);
            out += ",\"name\":";
            json::appendString(out, s.name);
            out += ",\"lyrics\":";
            json::appendString(out, s.lyrics);
            out += ",\"annotations\":" + s.annotations;
            out += ",\"isFavorite\":false,\"isPinned\":false,\"createdAt\":1,\"updatedAt\":1}";
        }
        out += "],\"activeSongId\":";
        json::appendString(out, activeSongId);
        return out + "}";
    }
};

// The one-song library the editor tests start from: "静夜" (id s1, active).
inline std::string oneSongLibrary(const std::string& lyrics, const std::string& annotations = "[]") {
    return LibraryFixture{{{"s1", "静夜", lyrics, annotations}}, "s1"}.json();
}

} // namespace cantiva::testing
