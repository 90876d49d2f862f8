// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// This machine's round trip for lining takes up with the track, kept beside the store (not in
// the library, which may travel to another machine) as machine.json: {"latencyMs":N}.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cantiva::practice {

std::string machineFileText(std::int64_t latencyMs);
// Nothing for text that is not such a file, or a figure out of 0..kMaxLatencyMs.
std::optional<std::int64_t> latencyOfMachineFile(std::string_view text);

} // namespace cantiva::practice
