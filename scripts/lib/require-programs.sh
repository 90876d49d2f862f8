# SPDX-FileCopyrightText: 2026 Cantiva developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts. require_programs WHO PROGRAM:PACKAGE… stops with one message that names
# every missing program and the Debian package that provides it, instead of a failure halfway
# through. Qt's tools are looked for in Debian's Qt 6 tool folder too, where CMake finds them.
require_programs() {
  local who=$1 entry program package missing=()
  shift
  for entry in "$@"; do
    program=${entry%%:*}
    package=${entry#*:}
    command -v "$program" >/dev/null 2>&1 || [ -x "/usr/lib/qt6/bin/$program" ] ||
      missing+=("  $program (Debian package $package)")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  {
    echo "$who: these programs are missing:"
    printf '%s\n' "${missing[@]}"
    echo "Install them (apt-get install <package>), or run scripts/install-deps.sh."
  } >&2
  exit 1
}
