// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/editor/reading_marks.hpp"

#include "core/library/annotation_type.hpp"

namespace cantiva {

namespace {

constexpr std::string_view kMember = "reading";

// The member's value as the writer stores it: a JSON string.
std::string quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

} // namespace

std::string_view readingKindName(ReadingKind kind) {
    return kind == ReadingKind::Pinyin ? "pinyin" : "jyutping";
}

std::optional<ReadingKind> readingKindFromName(std::string_view name) {
    if (name == "pinyin")
        return ReadingKind::Pinyin;
    if (name == "jyutping")
        return ReadingKind::Jyutping;
    return std::nullopt;
}

std::optional<ReadingKind> readingKindOf(const Annotation& annotation) {
    if (!annotation.isMark() || annotation.keys.size() != 1)
        return std::nullopt;
    for (const auto& member : annotation.stored.members) {
        if (member.name != kMember)
            continue;
        for (auto kind : {ReadingKind::Pinyin, ReadingKind::Jyutping})
            if (member.json == quoted(readingKindName(kind)))
                return kind;
        return std::nullopt;
    }
    return std::nullopt;
}

Annotation makeReadingMark(std::string id, CharKey key, std::string syllable, ReadingKind kind) {
    Annotation a;
    a.id = std::move(id);
    a.type = annotationTypeName(AnnotationType::Mark);
    a.text = std::move(syllable);
    a.keys = {std::move(key)};
    // The known members are written from the record (empty json), the extra one as stored.
    a.stored.members = {{"id", {}},
                        {"type", {}},
                        {"text", {}},
                        {"keys", {}},
                        {std::string(kMember), quoted(readingKindName(kind))}};
    return a;
}

} // namespace cantiva
