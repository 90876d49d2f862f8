// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The font stacks of the application. Qt Quick takes one family per text, so the stacks are set
// as family lists on QFont (the default font of the whole UI, and the painters' fonts).
#pragma once

#include <QFont>
#include <QStringList>

namespace cantiva {

QStringList bodyFontFamilies();  // the UI's font
QStringList lyricFontFamilies(); // Kai faces for lyrics on the poster
QStringList labelFontFamilies(); // labels on the poster

QFont bodyFont(qreal pixelSize, int weight = QFont::Normal);
QFont lyricFont(qreal pixelSize, int weight = QFont::Normal);
QFont labelFont(qreal pixelSize, int weight = QFont::Normal);

// Sets the body font as the application's default font (call once after the app object exists).
void applyApplicationFont();

} // namespace cantiva
