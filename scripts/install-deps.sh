#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cantiva developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian 12 packages that building, testing and packaging Cantiva need, when missing.
set -euo pipefail

packages=(
  # tool chain, format check
  build-essential cmake ninja-build clang-format
  # Qt: C++ modules, QML tools (qmllint), and the QML modules the views import at run time
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools
  qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtquick qml6-module-qtquick-controls
  qml6-module-qtquick-templates
  # libraries, tests, benchmarks
  nlohmann-json3-dev libsqlite3-dev zlib1g-dev libgtest-dev libbenchmark-dev
  # PNG checksums of the poster export
  libdeflate-dev
  # fonts of the views and posters
  fonts-inter fonts-noto-cjk fonts-arphic-ukai fonts-noto-color-emoji
  # package (CPack with dpkg-shlibdeps, which needs file) and its checks
  dpkg-dev file desktop-file-utils appstream
  # PDF checks of the poster tests (pdfinfo, pdftotext, pdffonts)
  poppler-utils
  # encoding detection of imported lyrics files (found through pkg-config)
  libuchardet-dev
  pkgconf
  # Unihan readings, turned into the core's reading table at build time
  unicode-data
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
