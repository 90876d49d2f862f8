#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cantiva developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian 12 packages that `make run` and `make test` need (building, testing, packaging
# and checking Cantiva), when missing. Scripts that only a maintainer runs (screenshots, icons) name
# what they need in their header and check it themselves. scripts/check-tools.sh lists the programs
# these packages provide; keep the two in step.
set -euo pipefail

packages=(
  # tool chain, format check; python3 writes the reading table during the build
  build-essential cmake ninja-build clang-format python3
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
  # package (CPack with dpkg-shlibdeps, which needs file; manual pages from --help) and its checks
  dpkg-dev file help2man desktop-file-utils appstream lintian
  # the licence of every file (make check-licence)
  reuse
  # PDF checks of the poster tests (pdfinfo, pdftotext, pdffonts)
  poppler-utils
  # a real X display for the tests that type into the running app and then lose the display
  xvfb xdotool
  # sound: Qt Multimedia (QAudioSink; its PulseAudio backend is in libqt6multimedia6 itself), and the
  # private PulseAudio server with a null sink that the sound tests play into and record from
  qt6-multimedia-dev pulseaudio pulseaudio-utils
  # encoding detection of imported lyrics files (found through pkg-config)
  libuchardet-dev
  pkgconf
  # practice playback: decoding (FFmpeg) and tempo and key (Rubber Band), found through pkg-config
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev librubberband-dev
  # recorded takes: FLAC files (libsndfile) and the sung pitch (aubio), found through pkg-config
  libsndfile1-dev libaubio-dev
  # Unihan, turned at build time into the core's reading table and its table of common hanzi
  unicode-data
  # Rime's Mandarin and Cantonese dictionaries, turned at build time into the word reading tables
  rime-data-luna-pinyin rime-data-terra-pinyin rime-data-jyut6ping3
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
