// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/library/song_practice.hpp"

#include <algorithm>

namespace cantiva {

namespace {

constexpr std::size_t kHashDigits = 64;
constexpr std::size_t kMaxExtension = 10;

bool isLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
bool isLowerAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

} // namespace

bool isAudioFileName(std::string_view name) {
    if (name.size() < kHashDigits + 2 || name.size() > kHashDigits + 1 + kMaxExtension ||
        name[kHashDigits] != '.')
        return false;
    const std::string_view hash = name.substr(0, kHashDigits);
    const std::string_view extension = name.substr(kHashDigits + 1);
    return std::all_of(hash.begin(), hash.end(), isLowerHex) &&
           std::all_of(extension.begin(), extension.end(), isLowerAlnum);
}

bool isSpeedPercent(std::int64_t percent) {
    return percent >= kMinSpeedPercent && percent <= kMaxSpeedPercent && percent % kSpeedPercentStep == 0;
}

bool isSemitones(std::int64_t semitones) {
    return semitones >= kMinSemitones && semitones <= kMaxSemitones;
}

} // namespace cantiva
