// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sung pitch on its way from the recording thread to the pitch strip: a single-producer,
// single-consumer ring, so the recording thread never waits on the window's.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cantiva {

// A pitch at a time of the take; hz 0 where nothing was sung (silence, noise, a breath).
struct SungPitch {
    std::int64_t ms = 0;
    float hz = 0.0f;
};

class LivePitch {
public:
    // Recording thread. A full ring drops the newest: the strip is behind anyway.
    void push(SungPitch p) noexcept {
        const std::size_t w = write_.load(std::memory_order_relaxed);
        if (w - read_.load(std::memory_order_acquire) >= kCapacity)
            return;
        ring_[w % kCapacity] = p;
        write_.store(w + 1, std::memory_order_release);
    }
    // Window thread: what came since the last call, appended to `out`.
    void drain(std::vector<SungPitch>& out) {
        std::size_t r = read_.load(std::memory_order_relaxed);
        const std::size_t w = write_.load(std::memory_order_acquire);
        for (; r != w; ++r)
            out.push_back(ring_[r % kCapacity]);
        read_.store(r, std::memory_order_release);
    }

    // Window thread: drops what came so far.
    void discard() { read_.store(write_.load(std::memory_order_acquire), std::memory_order_release); }

private:
    static constexpr std::size_t kCapacity = 4096;
    std::array<SungPitch, kCapacity> ring_{};
    std::atomic<std::size_t> write_{0};
    std::atomic<std::size_t> read_{0};
};

} // namespace cantiva
