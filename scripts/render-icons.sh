#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cantiva developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Renders the PNG icons and the Windows icon group from icons/cantiva.svg, the one drawing of the
# icon. Run it after changing the SVG and commit what it writes (rsvg-convert from librsvg2-bin,
# convert from imagemagick).
set -euo pipefail
source "$(dirname "$0")/lib/require-programs.sh"
require_programs render-icons rsvg-convert:librsvg2-bin convert:imagemagick
cd "$(dirname "$0")/.."

svg=icons/cantiva.svg
for size in 16 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" "$svg" --output "icons/icon-$size.png"
done
# The window icon compiled into the program.
cp icons/icon-32.png icons/window-32.png
# -strip: no time stamps, so that an unchanged drawing gives unchanged files.
convert icons/icon-{16,24,32,48,64,256}.png -strip icons/cantiva.ico
