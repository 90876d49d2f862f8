#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cantiva developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The PNG export against the browser route, side by side in one run on one machine: the medians of
# html-to-image's toPng (headless Chromium), of the app's in-process export (bench_poster_bench's
# BM_ExportEndToEnd: layout, banded paint and encode, data URL, host write) and of whole
# cantiva-export processes, for 12 and 60 lines, and their ratios to the browser.
#
#   bench/export_vs_browser.sh [build dir = build] [runs = 5]
#
# Needs chromium and node (npm install of the route's three packages on first use, kept in
# $BROWSER_ROUTE_DIR, default /tmp/cantiva-browser-route). Only ratios from one run mean anything.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-5}
route_src="$root/../shared/bench/browser-route"
route=${BROWSER_ROUTE_DIR:-/tmp/cantiva-browser-route}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# The benchmark's song (bench/poster_bench.cpp) as a library of one song of $1 lines.
library() {
    local lines=("晚风轻轻吹过 小城的街角" "我把心事写进泛黄的信纸" "路灯一盏一盏点亮回家的路"
        "你说春天会在山那边等我" "雨落在窗前 像一首没唱完的歌" "我们沿着河岸慢慢地走"
        "把昨天的梦轻轻放进口袋" "风吹散了云 也吹散了忧愁" "听见远方传来熟悉的旋律"
        "每一个音符都写着你的名字" "月光洒在安静的小路上" "唱吧 唱给明天的自己")
    local lyrics="" notes="" l mark
    for ((l = 0; l < $1; ++l)); do
        ((l)) && lyrics+='\n' && notes+=','
        lyrics+=${lines[l % 12]}
        mark=$([ $((l % 2)) = 1 ] && echo "⤴" || echo "换气")
        notes+="{\"id\":\"m$l\",\"type\":\"mark\",\"text\":\"$mark\",\"keys\":[\"$l-1\",\"$l-2\",\"$l-3\"]},"
        notes+="{\"id\":\"n$l\",\"type\":\"note\",\"text\":\"气息不断\",\"keys\":[\"$l-5\",\"$l-6\"]}"
    done
    printf '{"songs":[{"id":"bench","name":"晚风里的小城","lyrics":"%s","annotations":[%s],' "$lyrics" "$notes"
    printf '"isFavorite":false,"isPinned":false,"createdAt":1700000000000,"updatedAt":1700000000000}],'
    printf '"activeSongId":"bench"}\n'
}

if [ ! -d "$route/node_modules" ]; then
    mkdir -p "$route"
    cp -r "$route_src"/. "$route"/
    (cd "$route" && npm install --silent)
fi
mkdir -p "$route/out"

echo "browser route: $runs runs of toPng per size ..." >&2
(cd "$route" && node bench-browser.mjs "$runs" 12,60) >"$work/browser.txt"

echo "in-process export ..." >&2
"$build/bench/bench_poster_bench" --benchmark_filter='BM_ExportEndToEnd/' --benchmark_repetitions="$runs" \
    --benchmark_format=csv 2>/dev/null >"$work/native.csv"

echo "cantiva-export processes ..." >&2
for n in 12 60; do
    library "$n" >"$work/lib$n.json"
done
for ((r = 0; r < runs; ++r)); do
    for n in 12 60; do
        start=$(date +%s%N)
        "$build/tools/cantiva-export" --library "$work/lib$n.json" --out "$work/out$n.png" >/dev/null 2>&1
        echo "$n $((($(date +%s%N) - start) / 1000)) " >>"$work/tool.txt"
    done
done

printf '%-8s %12s %14s %8s %14s %8s\n' lines "toPng ms" "in-process ms" ratio "export ms" ratio
for n in 12 60; do
    browser=$(awk -v n="$n" '$1 == "SAMPLE" && $3 == n && $4 == "h2i_toPng" {print $5}' "$work/browser.txt" | median)
    native=$(awk -F, -v n="\"BM_ExportEndToEnd/$n/real_time\"" '$1 == n {print $3}' "$work/native.csv" | median)
    tool=$(awk -v n="$n" '$1 == n {print $2 / 1000}' "$work/tool.txt" | median)
    awk -v n="$n" -v b="$browser" -v p="$native" -v t="$tool" \
        'BEGIN {printf "%-8s %12.1f %14.1f %8.3f %14.1f %8.3f\n", n, b, p, p / b, t, t / b}'
done
echo "targets: in-process <= 0.10 for 12 and 60 lines; cantiva-export <= 0.15 for 12 lines"
