#!/usr/bin/env bash
# Checks the Debian package that `make package` wrote into the build folder BUILD: its contents,
# the desktop entry and the metainfo (with their validators), and the packaged exporter, run from
# the package unpacked into a temporary folder.
set -euo pipefail

build=${1:?usage: check-package.sh BUILD}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/cantiva_${version}-1_$(dpkg --print-architecture).deb"
fail() { echo "check-package: $*" >&2; exit 1; }
[ -f "$deb" ] || fail "no package $deb"
app_id=com.orrelby.cantiva

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

expected=(
  usr/bin/cantiva
  usr/bin/cantiva-export
  "usr/share/applications/$app_id.desktop"
  "usr/share/metainfo/$app_id.metainfo.xml"
)
for size in 16 24 32 48 64 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for f in "${expected[@]}"; do
  [ -f "$root/$f" ] || fail "$deb lacks /$f"
done

desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"

# The control fields that dpkg-shlibdeps and the build fill in.
[ "$(dpkg-deb -f "$deb" Version)" = "$version-1" ] || fail "wrong Version field"
[[ "$(dpkg-deb -f "$deb" Depends)" == *libqt6quick6* ]] || fail "Depends lacks the Qt libraries"
[[ "$(dpkg-deb -f "$deb" Maintainer)" == *@* ]] || fail "no Maintainer"

out=$("$root/usr/bin/cantiva-export" --version)
[ "$out" = "cantiva-export $version" ] || fail "the packaged cantiva-export --version said: $out"
echo "check-package: $deb ok ($out)"
