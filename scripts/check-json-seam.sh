#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cantiva developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails when code outside core/library (and its tests) includes the JSON library: elsewhere JSON
# goes through core/library/json_value.hpp or Qt's own reader.
set -euo pipefail
cd "$(dirname "$0")/.."
if git grep -n '#include <nlohmann/' -- '*.cpp' '*.hpp' ':!core/library/' ':!tests/core/library/'; then
  echo "nlohmann included outside core/library" >&2
  exit 1
fi
