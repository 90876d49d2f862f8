// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/library/song_takes.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "core/library/song_practice.hpp"

namespace cantiva {

namespace {

constexpr std::string_view kTakeExtension = ".flac";
constexpr std::size_t kMaxStem = 64;

bool isStemChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '-';
}

} // namespace

bool isTakeFileName(std::string_view name) {
    if (!name.ends_with(kTakeExtension))
        return false;
    const std::string_view stem = name.substr(0, name.size() - kTakeExtension.size());
    return !stem.empty() && stem.size() <= kMaxStem && std::all_of(stem.begin(), stem.end(), isStemChar);
}

std::string takeFileName(std::int64_t recordedAtMs, std::uint32_t random) {
    using namespace std::chrono;
    const sys_time<milliseconds> at{milliseconds(recordedAtMs)};
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{floor<seconds>(at - day)};
    char out[48];
    std::snprintf(out, sizeof out, "%04d%02u%02u-%02d%02d%02d-%08x.flac", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), static_cast<unsigned>(random));
    return out;
}

bool isStorableTake(const SongTake& take) {
    return isTakeFileName(take.file) && take.durationMs >= 0 && take.latencyMs >= 0 &&
           isSpeedPercent(take.speedPercent) && isSemitones(take.semitones);
}

void eraseTake(std::vector<SongTake>& takes, std::vector<UnreadTake>& unread, std::size_t index) {
    if (index >= takes.size())
        return;
    takes.erase(takes.begin() + static_cast<std::ptrdiff_t>(index));
    for (UnreadTake& u : unread)
        if (u.after > index)
            --u.after;
}

} // namespace cantiva
