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
extern const std::uint32_t kCodes[];           // kCharCount code points, ascending
extern const std::uint32_t kStarts[];          // kCharCount + 1 starts into kSyllableIds
extern const std::uint8_t kMandarinCounts[];   // how many of a character's ids are Mandarin
extern const std::uint16_t kSyllableIds[];

} // namespace cantiva::readings::data
