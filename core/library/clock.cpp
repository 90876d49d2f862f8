// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/library/clock.hpp"

#include <chrono>
#include <memory>
#include <random>

namespace cantiva {

Clock Clock::system() {
    Clock c;
    c.nowMs = [] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    };
    // Copies of the Clock share one engine through this pointer, so they continue a single
    // sequence instead of repeating the same numbers. Calls must not overlap across threads, as
    // the engine has no lock.
    auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
    // Drops the low 12 of 64 bits, leaving 52.
    c.random52 = [engine] { return (*engine)() >> 12; };
    return c;
}

Clock Clock::fixed(std::int64_t ms, std::uint64_t random) {
    Clock c;
    c.nowMs = [ms] { return ms; };
    c.random52 = [random] { return random & ((1ULL << 52) - 1); };
    return c;
}

std::string makeIdFrom(std::int64_t ms, std::uint64_t random52) {
    static constexpr char digits[] = "0123456789abcdef";
    // A 52-bit fraction r / 2^52 has exactly 13 hexadecimal digits after the point.
    std::string hex(13, '0');
    // Fills from the last digit back, keeping leading zeros: 1 gives "0000000000001", while 2^51,
    // a half, gives "8" once the trailing zeros are cut below.
    for (int i = 12; i >= 0; --i) {
        hex[static_cast<std::size_t>(i)] = digits[random52 & 0xF];
        random52 >>= 4;
    }
    const auto last = hex.find_last_not_of('0');
    // A fraction of zero still gets one digit, "0".
    hex = last == std::string::npos ? "0" : hex.substr(0, last + 1);
    return std::to_string(ms) + "-" + hex;
}

std::string makeId(const Clock& clock) {
    return makeIdFrom(clock.nowMs(), clock.random52());
}

} // namespace cantiva
