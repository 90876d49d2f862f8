// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/font_stacks.hpp"

#include <QGuiApplication>

namespace cantiva {

QStringList bodyFontFamilies() {
    return {QStringLiteral("Inter"),
            QStringLiteral("Segoe UI"),
            QStringLiteral("Microsoft YaHei"),
            QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("Noto Color Emoji"),
            QStringLiteral("sans-serif")};
}

QStringList lyricFontFamilies() {
    return {QStringLiteral("STKaiti"),          QStringLiteral("KaiTi"),
            QStringLiteral("Songti SC"),        QStringLiteral("AR PL UKai CN"),
            QStringLiteral("Noto Color Emoji"), QStringLiteral("serif")};
}

QStringList labelFontFamilies() {
    return {QStringLiteral("Segoe UI"), QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("Noto Color Emoji"), QStringLiteral("sans-serif")};
}

namespace {
QFont make(const QStringList& families, qreal pixelSize, int weight) {
    QFont f;
    f.setFamilies(families);
    if (pixelSize == qRound(pixelSize))
        f.setPixelSize(qMax(1, qRound(pixelSize)));
    else
        f.setPointSizeF(pixelSize * 72.0 / 96.0); // fractional sizes; painters draw at 96 dpi
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}
} // namespace

QFont bodyFont(qreal pixelSize, int weight) {
    return make(bodyFontFamilies(), pixelSize, weight);
}
QFont lyricFont(qreal pixelSize, int weight) {
    return make(lyricFontFamilies(), pixelSize, weight);
}
QFont labelFont(qreal pixelSize, int weight) {
    return make(labelFontFamilies(), pixelSize, weight);
}

void applyApplicationFont() {
    QFont f = QGuiApplication::font();
    f.setFamilies(bodyFontFamilies());
    QGuiApplication::setFont(f);
    // Greyscale anti-aliasing for the views' text, as for the board's and the poster's, which are
    // drawn into images. Qt Quick draws text from distance fields with sub-pixel (coloured)
    // anti-aliasing on windows without an alpha channel unless told otherwise; the scene graph
    // reads this when it starts, after this runs.
    if (!qEnvironmentVariableIsSet("QSG_DISTANCEFIELD_ANTIALIASING"))
        qputenv("QSG_DISTANCEFIELD_ANTIALIASING", "gray");
}

} // namespace cantiva
