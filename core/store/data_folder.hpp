// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the library lives: <XDG_DATA_HOME or ~/.local/share>/com.orrelby.cantiva
// (Windows: %LOCALAPPDATA%\com.orrelby.cantiva).
#pragma once

#include <filesystem>

namespace cantiva {

std::filesystem::path defaultDataFolder();
std::filesystem::path libraryFileIn(const std::filesystem::path& dataFolder); // …/library.db
std::filesystem::path lockFileIn(const std::filesystem::path& dataFolder);    // …/instance.lock
inline std::filesystem::path defaultLibraryFile() {
    return libraryFileIn(defaultDataFolder());
}

} // namespace cantiva
