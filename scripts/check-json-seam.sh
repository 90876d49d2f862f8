#!/usr/bin/env bash
# Fails when code outside core/library (and its tests) includes the JSON library: elsewhere JSON
# goes through core/library/json_value.hpp or Qt's own reader.
set -euo pipefail
cd "$(dirname "$0")/.."
if git grep -n '#include <nlohmann/' -- '*.cpp' '*.hpp' ':!core/library/' ':!tests/core/library/'; then
  echo "nlohmann included outside core/library" >&2
  exit 1
fi
