// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Repairs two things of a PDF written by Qt, for readers that copy, search or list its text:
// - Qt maps each embedded glyph back to the lowest code point the font draws with it, so an
//   ideograph whose glyph the font shares with a radical (一 and ⼀, 长 and ⻓, 页 and ⻚, …) reads
//   back as the radical. Such entries are mapped to the ideograph the radical stands for.
// - Qt tags the embedded subsets' font descriptors (ABCDEF+Name) but not the fonts that use
//   them; the fonts get the same tag.
#pragma once

#include <QByteArray>
#include <QString>

namespace cantiva {

// `drawn`: the text that was drawn; a radical that occurs in it keeps its mapping.
QByteArray repairPdfText(const QByteArray& pdf, const QString& drawn = {});

} // namespace cantiva
