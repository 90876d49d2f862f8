// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The readings of a lyric line's characters chosen from their words: the line is cut into the
// longest dictionary words (fewest pieces; among equals the longer piece first, then the heavier
// words), each character of a word takes the word's reading, every other one its most common.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/readings/reading_choices.hpp"

namespace cantiva {

struct CharReadings {
    // The word's reading (or the most common one) first, then the others by how common they are;
    // the word's reading counts as common. Empty when none is known.
    ReadingChoices choices;
    std::size_t wordLength = 1; // how many characters the word it belongs to has, this one included
};

// One element per code point of the line.
std::vector<CharReadings> lineReadings(std::u32string_view line, ReadingLanguage language);

} // namespace cantiva
