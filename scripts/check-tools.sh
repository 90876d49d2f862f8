#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cantiva developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Every program that `make test` calls (the build, the tests, the package and its checks), with the
# Debian package that provides it. Run first by `make test`, so that a missing one stops the run at
# once with its package named, not an hour in. scripts/install-deps.sh installs these packages.
set -euo pipefail
source "$(dirname "$0")/lib/require-programs.sh"

require_programs check-tools \
  cmake:cmake ninja:ninja-build c++:build-essential clang-format:clang-format python3:python3 \
  pkg-config:pkgconf qmllint:qt6-declarative-dev-tools \
  help2man:help2man reuse:reuse lintian:lintian \
  dpkg-buildflags:dpkg-dev dpkg-shlibdeps:dpkg-dev dpkg-deb:dpkg file:file gzip:gzip date:coreutils \
  desktop-file-validate:desktop-file-utils appstreamcli:appstream \
  pdfinfo:poppler-utils pdftotext:poppler-utils pdffonts:poppler-utils Xvfb:xvfb xdotool:xdotool \
  setpriv:util-linux ldd:libc-bin sh:dash setsid:util-linux \
  pulseaudio:pulseaudio pactl:pulseaudio-utils parecord:pulseaudio-utils
