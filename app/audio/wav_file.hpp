// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A mono 16-bit WAV file of generated sound (the calibration's clicks), for the engine to play as
// it plays any track.
#pragma once

#include <filesystem>
#include <vector>

namespace cantiva {

bool writeMonoWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate);

} // namespace cantiva
