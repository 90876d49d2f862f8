// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Readings carried through an edit of the lyrics: the characters of the old lyrics are matched
// with those of the new by a character diff, and each reading moves with its character.
#pragma once

#include <string_view>
#include <vector>

#include "core/library/song_record.hpp"

namespace cantiva {

// The reading annotations among `annotations` (keys into oldLyrics) whose character is still
// there in newLyrics, with their key remapped to where it stands now ("line-index"); the readings
// of changed or removed characters, and every other annotation, are left out. In stored order.
std::vector<Annotation> carryReadings(std::string_view oldLyrics, std::string_view newLyrics,
                                      const std::vector<Annotation>& annotations);

} // namespace cantiva
