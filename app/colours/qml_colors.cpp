// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/colours/qml_colors.hpp"

#include "render/css_color.hpp"

namespace cantiva {

QColor QmlColors::css(const QString& hex) const {
    // The bytes stay in a named local because the string_view handed to cssColor only borrows
    // them.
    const QByteArray latin = hex.toLatin1();
    return cssColor(std::string_view(latin.constData(), static_cast<std::size_t>(latin.size())));
}

} // namespace cantiva
