// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt widens a font's absolute letter spacing on a device whose resolution is above the screen's
// (at 600 dpi a PDF spaces letters six times as far), while pixel sizes stay as they are. The
// poster is painted in poster pixels on every device, so its spacing is divided back by that
// gain, and its letters stand on paper where they stand on screen.
#pragma once

#include <QFont>
#include <QPaintDevice>

namespace cantiva {

// How many times its absolute letter spacing a font gets on `device`: 1 on images and screens.
double letterSpacingGain(const QPaintDevice* device);

// `font` with its absolute letter spacing divided by `gain`.
QFont withLetterSpacingGain(QFont font, double gain);

} // namespace cantiva
