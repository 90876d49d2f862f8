// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Colours as the design writes them, #RRGGBB or #RRGGBBAA (opacity last) or "transparent", as
// QColor (invalid for anything else).
// Qt itself would read eight hex digits as #AARRGGBB, so every such colour goes through here.
#pragma once

#include <QColor>
#include <string_view>

namespace cantiva {

QColor cssColor(std::string_view hex);

} // namespace cantiva
