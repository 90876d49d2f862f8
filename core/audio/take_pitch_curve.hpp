// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pitch curve of a whole take, read from its file in blocks: a take of half an hour is never
// held whole.
#pragma once

#include <string>
#include <vector>

#include "core/audio/pitch_tracker.hpp"

namespace cantiva::audio {

// Points at the curve's hop (frames in the take's own rate); false with `error` set when the take
// cannot be read.
bool takePitchCurve(const std::string& path, std::vector<PitchPoint>& out, std::string* error);

} // namespace cantiva::audio
