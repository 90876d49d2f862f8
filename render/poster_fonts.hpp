// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The poster's fonts, resolved once on the UI thread and then shared read-only with the painting
// threads; and the measurer that lays the poster out with them.
#pragma once

#include <QFont>

#include "core/poster/poster_geometry.hpp"

namespace cantiva {

// The font of a text style: the role's family stack at its size, weight, letter spacing and case.
// A weight the stack's first family has no face for falls back to its regular face: bold is never
// synthesised.
QFont posterFont(const poster::TextStyle& style);

class QtTextMeasurer final : public poster::TextMeasurer {
public:
    double lineHeight(const poster::TextStyle& style) const override;
    double width(const poster::TextStyle& style, std::string_view text) const override;
    std::vector<std::string> wrap(const poster::TextStyle& style, std::string_view text, double maxWidth,
                                  double firstIndent) const override;
};

// The layout of a song with the installed fonts.
poster::PosterLayout layoutPosterWithFonts(const Song& song);

} // namespace cantiva
