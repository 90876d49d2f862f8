// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/editor/reading_groups.hpp"

#include <algorithm>

#include "core/library/library_ops.hpp"

namespace cantiva {

namespace {
constexpr std::string_view kGroupPrefix = "reading:";
}

std::vector<ReadingGroup> readingGroups(const Song& song) {
    std::vector<ReadingGroup> groups;
    for (std::size_t i = 0; i < song.annotations.size(); ++i) {
        const auto kind = readingKindOf(song.annotations[i]);
        if (!kind)
            continue;
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const ReadingGroup& g) { return g.kind == *kind; });
        if (it == groups.end())
            it = groups.insert(groups.end(), ReadingGroup{*kind, i, {}});
        it->keys.insert(it->keys.end(), song.annotations[i].keys.begin(), song.annotations[i].keys.end());
    }
    return groups;
}

std::string readingGroupId(ReadingKind kind) {
    return std::string(kGroupPrefix) + std::string(readingKindName(kind));
}

std::optional<ReadingKind> readingGroupKind(std::string_view id) {
    if (!id.starts_with(kGroupPrefix))
        return std::nullopt;
    return readingKindFromName(id.substr(kGroupPrefix.size()));
}

std::string readingGroupText(const ReadingGroup& group) {
    return std::string(group.kind == ReadingKind::Pinyin ? "拼音" : "粤拼") + " · " +
           std::to_string(group.keys.size()) + " 字";
}

LibraryState deleteReadingsOfKind(LibraryState library, ReadingKind kind, std::int64_t now) {
    const Song& song = activeSong(library);
    if (std::none_of(song.annotations.begin(), song.annotations.end(),
                     [&](const Annotation& a) { return readingKindOf(a) == kind; }))
        return library;
    return updateActiveSong(
        std::move(library),
        [&](Song s) {
            std::erase_if(s.annotations, [&](const Annotation& a) { return readingKindOf(a) == kind; });
            return s;
        },
        now);
}

} // namespace cantiva
