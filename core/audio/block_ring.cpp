// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/audio/block_ring.hpp"

namespace cantiva::audio {

BlockRing::BlockRing(std::size_t blocks, std::size_t samplesPerBlock) : blocks_(blocks) {
    for (auto& block : blocks_)
        block.samples.assign(samplesPerBlock, 0.0f);
}

AudioBlock* BlockRing::writable() noexcept {
    const std::size_t w = written_.load(std::memory_order_relaxed);
    if (w - read_.load(std::memory_order_acquire) >= blocks_.size())
        return nullptr;
    return &blocks_[w % blocks_.size()];
}

void BlockRing::publish() noexcept {
    written_.fetch_add(1, std::memory_order_release);
}

AudioBlock* BlockRing::readable() noexcept {
    const std::size_t r = read_.load(std::memory_order_relaxed);
    if (written_.load(std::memory_order_acquire) == r)
        return nullptr;
    return &blocks_[r % blocks_.size()];
}

void BlockRing::release() noexcept {
    read_.fetch_add(1, std::memory_order_release);
}

} // namespace cantiva::audio
