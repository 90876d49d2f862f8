// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a parsed tree as JSON.stringify would. Library code only: this header shows the JSON
// library, which stays inside core/library.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "core/library/json_writer.hpp"

namespace cantiva::json {

void appendValue(std::string& out, const nlohmann::ordered_json& value);

} // namespace cantiva::json
