#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cantiva developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A private PulseAudio server for the sound tests: `start DIR` runs one in the background with its
# socket, runtime, state and cookie all under DIR (tests/app/support/sound/sound-server.pa) and
# returns once it answers; `stop DIR` ends it. The tests reach it through
# PULSE_SERVER=unix:DIR/native and PULSE_COOKIE=DIR/home/.config/pulse/cookie, so a user's own
# server is never seen. Works as root too: without --system, PulseAudio only warns about it.
set -euo pipefail

usage() {
  echo "usage: $0 start|stop DIR" >&2
  exit 2
}
[ $# -eq 2 ] || usage
action=$1
mkdir -p "$2"
dir=$(cd "$2" && pwd)
config=$(dirname "$0")/../tests/app/support/sound/sound-server.pa

server_pid() {
  [ -f "$dir/pid" ] || return 1
  local pid
  pid=$(cat "$dir/pid")
  # Only the server this script started for DIR: a recycled process id is left alone.
  [ -r "/proc/$pid/cmdline" ] && tr '\0' ' ' <"/proc/$pid/cmdline" | grep -qF -- "$dir/server.pa" || return 1
  echo "$pid"
}

stop() {
  local pid
  pid=$(server_pid) || {
    rm -f "$dir/pid"
    return 0
  }
  kill "$pid"
  while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  rm -f "$dir/pid"
}

answers() {
  PULSE_SERVER="unix:$dir/native" PULSE_COOKIE="$dir/home/.config/pulse/cookie" pactl info >/dev/null 2>&1
}

start() {
  # A Unix socket's path holds at most 107 bytes.
  if [ ${#dir} -gt 100 ]; then
    echo "$0: $dir is too long a path for the server's socket (at most 100 bytes)" >&2
    exit 1
  fi
  # A server left by an interrupted run would hold the socket.
  stop
  rm -rf "$dir/runtime" "$dir/native"
  mkdir -p "$dir/home" "$dir/runtime"
  chmod 700 "$dir/runtime"
  sed "s|@DIR@|$dir|g" "$config" >"$dir/server.pa"
  # A clean environment: no session bus, no user's runtime folder, no user's configuration. setsid
  # and the closed descriptors let the starting test end while the server runs on.
  env -i PATH="$PATH" HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" XDG_CONFIG_HOME="$dir/home/.config" \
    PULSE_RUNTIME_PATH="$dir/runtime" PULSE_STATE_PATH="$dir/home/state" \
    setsid pulseaudio -n -F "$dir/server.pa" --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --realtime=no --high-priority=no --log-target=stderr </dev/null >"$dir/server.log" 2>&1 &
  echo $! >"$dir/pid"
  local pid=$!
  until answers; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "$0: the sound server ended before it answered; its log ($dir/server.log):" >&2
      cat "$dir/server.log" >&2
      rm -f "$dir/pid"
      exit 1
    fi
    sleep 0.05
  done
  echo "sound server $pid at unix:$dir/native"
}

case $action in
start) start ;;
stop) stop ;;
*) usage ;;
esac
