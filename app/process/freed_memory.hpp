// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading a large library makes and frees much more than it keeps (the stored texts, their parse
// trees). glibc keeps freed pages for the next allocation; they are handed back to the system
// after such a burst, so a big library does not hold its peak for the whole session.
#pragma once

namespace cantiva {

void giveBackFreedMemory();

} // namespace cantiva
