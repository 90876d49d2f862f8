// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Injected time and randomness, so ids and timestamps are testable with fixed values.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace cantiva {

struct Clock {
    std::function<std::int64_t()> nowMs;     // milliseconds since the Unix epoch
    std::function<std::uint64_t()> random52; // uniform in [0, 2^52)

    static Clock system();
    static Clock fixed(std::int64_t ms, std::uint64_t random = 0x123456789abcdULL);
};

// "<ms>-<hex digits of a random fraction>": the fraction's base-16 expansion without "0.",
// ending at its last non-zero digit (at most 13 digits).
std::string makeId(const Clock& clock);
std::string makeIdFrom(std::int64_t ms, std::uint64_t random52);

} // namespace cantiva
