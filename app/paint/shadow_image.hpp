// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture of a rounded box's soft shadow, as CSS draws `box-shadow` with a blur length: the
// box's coverage blurred by a Gaussian of sigma blur / 2, in one colour. Shared by the shadows of
// the QML boxes and the lyrics board's cells and chips.
#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>

namespace cantiva {

// A `size` picture (premultiplied ARGB) of the shadow of `box`, given in the picture's pixels.
// Nothing is assumed beyond the picture's edges: the blur sees empty space there. Pictures are
// cached, so many equal boxes cost one blur.
QImage roundedBoxShadow(QSize size, const QRectF& box, qreal boxRadius, qreal blur, const QColor& colour);

} // namespace cantiva
