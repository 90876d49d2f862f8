#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cantiva developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails when a C++ source is not formatted as .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/.."
files=$(git ls-files '*.cpp' '*.hpp' 2>/dev/null || find core app tools tests bench -name '*.[ch]pp')
[ -z "$files" ] && exit 0
clang-format --dry-run --Werror $files
