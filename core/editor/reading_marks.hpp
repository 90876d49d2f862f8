// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Readings stored as ordinary marks: a mark on one character whose text is the syllable and
// which carries one extra member, "reading", naming the romanisation. Other writers of the
// document see a plain mark.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/library/song_record.hpp"

namespace cantiva {

enum class ReadingKind { Pinyin, Jyutping };

// "pinyin" or "jyutping": the value of the stored member.
std::string_view readingKindName(ReadingKind kind);
std::optional<ReadingKind> readingKindFromName(std::string_view name);

// The kind of reading the annotation is, or none for any other annotation.
std::optional<ReadingKind> readingKindOf(const Annotation& annotation);

Annotation makeReadingMark(std::string id, CharKey key, std::string syllable, ReadingKind kind);

} // namespace cantiva
