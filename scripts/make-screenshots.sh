#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cantiva developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the screenshots that the metainfo shows (packaging/screenshots/*.png) from the app built in
# BUILD, on a virtual X server, with a temporary data folder seeded from
# packaging/screenshots/library.json. Needs xvfb, xdotool and imagemagick; run it after a change of
# the window's look and commit the pictures.
set -euo pipefail
source "$(dirname "$0")/lib/require-programs.sh"
require_programs make-screenshots Xvfb:xvfb xdotool:xdotool import:imagemagick convert:imagemagick identify:imagemagick

build=$(realpath "${1:?usage: make-screenshots.sh BUILD}")
cd "$(dirname "$0")/.."
shots=packaging/screenshots
fail() { echo "make-screenshots: $*" >&2; exit 1; }
[ -x "$build/app/cantiva" ] && [ -x "$build/tools/cantiva-library" ] || fail "build cantiva and cantiva-library in $build first"

tmp=$(mktemp -d)
xvfb_pid="" app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# A home of its own: the library, Qt's settings and the single-instance lock stay in $tmp.
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache"
export XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 LANG=C.UTF-8
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
export DISPLAY=":$(cat "$tmp/display")"

# The library with ACTIVE as the open song, stored as the app stores it.
seed() {
  sed "s/\"activeSongId\": \"[^\"]*\"/\"activeSongId\": \"$1\"/" "$shots/library.json" >"$tmp/library.json"
  "$build/tools/cantiva-library" restore "$tmp/library.json" >/dev/null
}

window=""
start_app() {
  "$build/app/cantiva" >"$tmp/app.log" 2>&1 &
  app_pid=$!
  window=$(xdotool search --sync --onlyvisible --name '^Cantiva$' | head -n 1)
  sleep 2 # the first frames: fonts, shadows and the board's layout
}

stop_app() {
  kill "$app_pid"
  wait "$app_pid" || true
  app_pid=""
}

shoot() {
  sleep 1
  import -window "$window" -strip "png:$tmp/shot.png"
  # Fewer colours keep the files small; the pictures are flat colours and text.
  convert "$tmp/shot.png" -strip -colors 255 "png8:$shots/$1"
  echo "make-screenshots: $shots/$1 ($(identify -format '%wx%h' "$shots/$1"))"
}

# The song list with a plain song open.
seed s2
start_app
shoot song-list.png
stop_app

# The poster preview of a song with marks and notes, then its board. Positions are in window
# coordinates and hold for the window the app opens on this screen; check the pictures after a
# change of the layout.
seed s1
start_app
xdotool mousemove --window "$window" 1155 515 click 1 # "预览导出", top right of the board panel
shoot poster.png
xdotool mousemove --window "$window" 1098 62 click 1 # "关闭"
sleep 1
# The board lies below the lyrics field: scroll the page down to it.
xdotool mousemove --window "$window" 780 400 click --repeat 3 --delay 100 5
xdotool mousemove --window "$window" 150 650 # no hover highlight on the board
shoot board.png
stop_app
