// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/data_folder.hpp"

#include <cstdlib>

namespace cantiva {

// Paths are only put together here; no folder is created or looked for. Unset or empty variables
// are passed over, as is a relative XDG_DATA_HOME, and the last resort is ".", so the result can
// depend on the working directory.
std::filesystem::path defaultDataFolder() {
#ifdef _WIN32
    const char* local = std::getenv("LOCALAPPDATA");
    std::filesystem::path base = local && *local ? local : ".";
#else
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = ".";
#endif
    return base / "com.orrelby.cantiva";
}

std::filesystem::path libraryFileIn(const std::filesystem::path& dataFolder) {
    return dataFolder / "library.db";
}

std::filesystem::path lockFileIn(const std::filesystem::path& dataFolder) {
    return dataFolder / "instance.lock";
}

} // namespace cantiva
