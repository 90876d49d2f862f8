// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Blocks of sound passed from the thread that makes them to the sound device's callback: one
// writer, one reader, no lock and no allocation after construction, so the callback never waits.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cantiva::audio {

struct AudioBlock {
    std::vector<float> samples; // interleaved, room for the ring's block size
    std::size_t frames = 0;
    // The seek generation the block was made in: a block of an older one is stale and dropped.
    std::uint32_t generation = 0;
    double sourceStart = 0;
    double sourceStep = 0;
    // Carries no sound: the track ended after the block before it.
    bool endOfTrack = false;
};

class BlockRing {
public:
    BlockRing(std::size_t blocks, std::size_t samplesPerBlock);

    // Writer: the next free block, or nullptr while the ring is full; publish() hands it over.
    AudioBlock* writable() noexcept;
    void publish() noexcept;

    // Reader: the oldest published block, or nullptr while the ring is empty; release() frees it.
    AudioBlock* readable() noexcept;
    void release() noexcept;

    std::size_t capacity() const noexcept { return blocks_.size(); }

private:
    std::vector<AudioBlock> blocks_;
    // Counts of blocks ever published and released; each is written by one side only.
    alignas(64) std::atomic<std::size_t> written_{0};
    alignas(64) std::atomic<std::size_t> read_{0};
};

} // namespace cantiva::audio
