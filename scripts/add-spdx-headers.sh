#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cantiva developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Puts the licence header on every tracked file that can carry a comment and has none yet; files
# that cannot (pictures, JSON) are covered by .reuse/dep5. Safe to run again, e.g. after a merge.
# `reuse lint` (make check-licence) tells whether anything is left uncovered.
set -euo pipefail
cd "$(dirname "$0")/.."

# Split so that reuse does not read these lines as this file's own licence.
spdx=SPDX
copyright_line="$spdx-FileCopyrightText: 2026 Cantiva developers"
licence_line="$spdx-License-Identifier: GPL-3.0-or-later"

# The comment style of a file: slash (//), hash (#), xml (<!-- -->), skip (covered by .reuse/dep5
# or a licence text itself), or nothing when unknown.
style_of() {
  local f=$1
  case "$f" in
    LICENSE | LICENSES/* | .reuse/* | README.md | *.png | *.ico | *.json) echo skip ;;
    packaging/changelog | packaging/copyright) echo skip ;;
    tests/core/import/fixtures/*.lrc | tests/core/import/fixtures/*.bin | tests/core/import/fixtures/*.txt) echo skip ;;
    *.cpp | *.hpp | *.h | *.c | *.inc | *.qml | *.js | *.hpp.in | *.rc.in | *.rc) echo slash ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | Makefile | *.mk | *.sh | *.py | *.h2m) echo hash ;;
    .gitignore | */.gitignore | .clang-format | .clang-tidy | *.yml | *.yaml | *.toml) echo hash ;;
    *.desktop | *lintian-overrides) echo hash ;;
    *.xml | *.xml.in | *.svg | *.manifest | *.qrc | *.ui | *.md) echo xml ;;
    *) if head -c 2 "$f" | grep -q '^#!'; then echo hash; fi ;;
  esac
}

header_of() {
  case "$1" in
    slash) printf '// %s\n// %s\n\n' "$copyright_line" "$licence_line" ;;
    hash) printf '# %s\n# %s\n\n' "$copyright_line" "$licence_line" ;;
    xml) printf '<!--\n%s\n%s\n-->\n' "$copyright_line" "$licence_line" ;;
  esac
}

# The header goes first, except after a #! line or an XML declaration, which must stay first.
add_header() {
  local f=$1 header=$2 tmp
  tmp=$(mktemp)
  if head -n 1 "$f" | grep -q '^#!\|^<?xml'; then
    { head -n 1 "$f"; printf '%s' "$header"; tail -n +2 "$f"; } >"$tmp"
  else
    { printf '%s' "$header"; cat "$f"; } >"$tmp"
  fi
  cat "$tmp" >"$f" # keeps the file's mode
  rm -f "$tmp"
}

added=0 unknown=0
while IFS= read -r -d '' f; do
  [ -f "$f" ] && [ ! -L "$f" ] || continue
  style=$(style_of "$f")
  [ "$style" = skip ] && continue
  grep -q "$spdx-License-Identifier:" "$f" && continue
  if [ -z "$style" ]; then
    echo "add-spdx-headers: no comment style known for $f; give it one here or cover it in .reuse/dep5" >&2
    unknown=$((unknown + 1))
    continue
  fi
  # $(...) drops trailing newlines; the sentinel keeps the header's blank line.
  header=$(header_of "$style"; echo x)
  add_header "$f" "${header%x}"
  added=$((added + 1))
done < <(git ls-files -z)
echo "add-spdx-headers: $added file(s) given a header"
[ "$unknown" -eq 0 ]
