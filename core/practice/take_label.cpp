// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/practice/take_label.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>

namespace cantiva::practice {

std::string takeLengthText(std::int64_t durationMs) {
    const std::int64_t seconds = std::max<std::int64_t>(0, durationMs) / 1000;
    const std::int64_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    char out[32];
    if (h > 0)
        std::snprintf(out, sizeof out, "%lld:%02lld:%02lld", static_cast<long long>(h),
                      static_cast<long long>(m), static_cast<long long>(s));
    else
        std::snprintf(out, sizeof out, "%lld:%02lld", static_cast<long long>(m), static_cast<long long>(s));
    return out;
}

std::string takeLabel(int number, std::int64_t recordedAtMs, std::int64_t durationMs, int utcOffsetMinutes) {
    using namespace std::chrono;
    const sys_time<milliseconds> local{milliseconds(recordedAtMs) + minutes(utcOffsetMinutes)};
    const sys_days day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss<minutes> time{floor<minutes>(local - day)};
    char when[48];
    std::snprintf(when, sizeof when, "%u月%u日 %02d:%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()));
    return "第 " + std::to_string(number) + " 次 · " + when + " · " + takeLengthText(durationMs);
}

std::vector<NumberedTake> takesNewestFirst(const std::vector<SongTake>& takes) {
    std::vector<std::size_t> order(takes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return takes[a].recordedAt < takes[b].recordedAt; });
    std::vector<NumberedTake> out;
    out.reserve(order.size());
    for (std::size_t i = order.size(); i-- > 0;)
        out.push_back({static_cast<int>(i) + 1, order[i]});
    return out;
}

} // namespace cantiva::practice
