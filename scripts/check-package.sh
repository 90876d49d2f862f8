#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cantiva developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the Debian package that `make package` wrote into the build folder BUILD: lintian, its
# contents, the desktop entry and the metainfo (with their validators), and every program the
# metainfo lists (cantiva-export among them), run with --version from the package unpacked into a
# temporary folder.
set -euo pipefail
source "$(dirname "$0")/lib/require-programs.sh"
require_programs check-package dpkg:dpkg dpkg-deb:dpkg file:file lintian:lintian \
  desktop-file-validate:desktop-file-utils appstreamcli:appstream

build=${1:?usage: check-package.sh BUILD}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/cantiva_${version}-1_$(dpkg --print-architecture).deb"
fail() { echo "check-package: $*" >&2; exit 1; }
[ -f "$deb" ] || fail "no package $deb"
app_id=com.orrelby.cantiva

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

metainfo="usr/share/metainfo/$app_id.metainfo.xml"
[ -f "$root/$metainfo" ] || fail "$deb lacks /$metainfo"
mapfile -t programs < <(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$root/$metainfo")
for p in cantiva cantiva-export; do
  [[ " ${programs[*]} " == *" $p "* ]] || fail "the metainfo does not list $p"
done

expected=(
  "usr/share/applications/$app_id.desktop"
)
for size in 16 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
expected+=(
  "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  usr/share/doc/cantiva/copyright
  usr/share/doc/cantiva/changelog.Debian.gz
  "usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cantiva/cantiva-audio.so"
)
for f in "${expected[@]}"; do
  [ -f "$root/$f" ] || fail "$deb lacks /$f"
done

desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$root/$metainfo"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$root/$metainfo" || fail "the metainfo names no licence"
# The screenshots the metainfo names are kept in the repository, at the size it gives.
while read -r name width height; do
  shot="$(dirname "$0")/../packaging/screenshots/$name"
  [ -f "$shot" ] || fail "the metainfo names the screenshot $name, which packaging/screenshots lacks"
  # file(1) tells a PNG's size: "PNG image data, 1280 x 800, …".
  [ "$(file -b "$shot" | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1 \2/p')" = "$width $height" ] ||
    fail "$name is not $width x $height"
done < <(sed -n 's|.*width="\([0-9]*\)" height="\([0-9]*\)">[^<]*/\([^/<]*\)</image>.*|\3 \1 \2|p' "$root/$metainfo")

# No lintian error or warning (the overrides, each with its reason, are in packaging/).
lintian --fail-on error,warning --tag-display-limit 0 "$deb"

# The control fields that dpkg-shlibdeps and the build fill in.
[ "$(dpkg-deb -f "$deb" Version)" = "$version-1" ] || fail "wrong Version field"
[[ "$(dpkg-deb -f "$deb" Depends)" == *libqt6quick6* ]] || fail "Depends lacks the Qt libraries"
[[ "$(dpkg-deb -f "$deb" Maintainer)" == *@* ]] || fail "no Maintainer"
zcat "$root/usr/share/doc/cantiva/changelog.Debian.gz" >"$root/changelog"
[ "$(dpkg-parsechangelog -l "$root/changelog" -S Version)" = "$version-1" ] ||
  fail "packaging/changelog has no entry for $version-1"
[[ "$(dpkg-deb -f "$deb" Recommends)" == *qt6-translations-l10n* ]] || fail "Recommends lacks Qt's translations"

for program in "${programs[@]}"; do
  [ -x "$root/usr/bin/$program" ] || fail "$deb lacks /usr/bin/$program"
  [ -f "$root/usr/share/man/man1/$program.1.gz" ] || fail "$deb lacks the manual page of $program"
  out=$("$root/usr/bin/$program" --version) || fail "the packaged $program --version failed"
  [ "$out" = "$program $version" ] || fail "the packaged $program --version said: $out"
  echo "check-package: $out"
done
echo "check-package: $deb ok"
