// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Shared by the benchmarks on the fixture libraries (small: one song of 200 characters; big:
// 1,000 songs, the active one 5,000 characters): seeding a data folder, and the bytes this
// process has handed to the file system so far.
#pragma once

#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace cantiva::bench {

inline const char* kKinds[] = {"small", "big"};

// wchar of /proc/self/io: database, log and checkpoints alike.
inline std::int64_t writtenBytes() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::int64_t value = 0;
    while (io >> key >> value)
        if (key == "wchar:")
            return value;
    return 0;
}

// A data folder seeded with the fixture (single-key form, as the fixture script writes it);
// empty when python3 or the shared fixtures are missing.
inline std::filesystem::path seeded(const QTemporaryDir& home, const char* kind) {
    const std::string cmd = std::string("python3 '") + CANTIVA_FIXTURES "/make_library.py' seed " + kind +
                            " '" + home.path().toStdString() + "' > /dev/null";
    if (std::system(cmd.c_str()) != 0)
        return {};
    return std::filesystem::path(home.path().toStdString()) / "com.orrelby.cantiva";
}

// One seeded data folder per fixture for the whole run (the huge one takes a while to make).
inline std::filesystem::path fixtureFolder(const char* kind) {
    static std::map<std::string, std::pair<std::unique_ptr<QTemporaryDir>, std::filesystem::path>> made;
    auto& entry = made[kind];
    if (!entry.first) {
        entry.first = std::make_unique<QTemporaryDir>();
        entry.second = seeded(*entry.first, kind);
    }
    return entry.second;
}

} // namespace cantiva::bench
