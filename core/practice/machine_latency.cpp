// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/practice/machine_latency.hpp"

#include <cmath>

#include "core/library/json_value.hpp"
#include "core/practice/latency_calibration.hpp"

namespace cantiva::practice {

std::string machineFileText(std::int64_t latencyMs) {
    return "{\"latencyMs\":" + std::to_string(latencyMs) + "}\n";
}

std::optional<std::int64_t> latencyOfMachineFile(std::string_view text) {
    const std::optional<json::Value> file = json::Value::parse(text);
    if (!file)
        return std::nullopt;
    const std::optional<json::Value> latency = file->member("latencyMs");
    if (!latency || latency->kind() != json::Value::Kind::Integer)
        return std::nullopt;
    const double ms = latency->asDouble();
    if (ms < 0 || ms > static_cast<double>(kMaxLatencyMs))
        return std::nullopt;
    return std::llround(ms);
}

} // namespace cantiva::practice
