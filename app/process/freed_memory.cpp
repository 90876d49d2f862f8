// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/process/freed_memory.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace cantiva {

void giveBackFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace cantiva
