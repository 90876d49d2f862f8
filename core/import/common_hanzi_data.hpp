// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The common Chinese characters generated at build time (scripts/make-common-hanzi-table.py):
// GB2312's first level and the traditional forms of its characters, code points ascending.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cantiva::import::data {

extern const std::size_t kCommonHanziCount;
extern const std::uint16_t kCommonHanzi[];

} // namespace cantiva::import::data
