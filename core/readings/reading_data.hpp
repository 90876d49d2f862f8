// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reading table generated at build time (scripts/make-reading-table.py): characters sorted by
// code point, each with a run of syllable ids, Mandarin ones first, into one pool of syllables.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cantiva::readings::data {

extern const std::size_t kCharCount;
extern const std::size_t kSyllableCount;
extern const char kSyllablePool[];
extern const std::uint16_t kSyllableOffsets[]; // kSyllableCount + 1 byte offsets into the pool
// The characters of plane p are [kPlaneStarts[p], kPlaneStarts[p + 1]), their code points' low
// 16 bits ascending in kCodeLows.
extern const std::uint32_t kPlaneStarts[18];
extern const std::uint16_t kCodeLows[];
// Where each character's ids begin in kSyllableIds (kCharCount + 1 of them), as the low 16 bits;
// the high part is how many of kStartWraps are at or below the character's index.
extern const std::uint16_t kStartLows[];
extern const std::size_t kStartWrapCount;
extern const std::uint32_t kStartWraps[];
extern const std::uint8_t kMandarinCounts[]; // how many of a character's ids are Mandarin
extern const std::uint16_t kSyllableIds[];

} // namespace cantiva::readings::data
