// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/process/last_resort.hpp"

#include <cstdlib>

namespace cantiva {

namespace {
std::function<void()>& slot() {
    static std::function<void()> action;
    return action;
}
} // namespace

void setLastResort(std::function<void()> action) {
    static const bool registered = std::atexit(runLastResort) == 0;
    (void)registered;
    slot() = std::move(action);
}

void clearLastResort() {
    slot() = nullptr;
}

void runLastResort() {
    // Taken out first: a fault inside it, or exit() called from it, must not run it again.
    const std::function<void()> action = std::move(slot());
    slot() = nullptr;
    if (action)
        action();
}

} // namespace cantiva
