// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speed, key and loop are no undo steps: a library the history puts back keeps each song's
// practice settings as they are now.
#pragma once

#include "core/library/library_state.hpp"

namespace cantiva::practice {

LibraryState keepPracticeSettings(LibraryState restored, const LibraryState& current);

} // namespace cantiva::practice
