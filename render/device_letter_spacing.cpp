// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/device_letter_spacing.hpp"

#include <QFontMetricsF>
#include <map>
#include <mutex>

namespace cantiva {

namespace {
// Measured, not computed from the resolutions: how Qt scales the spacing is its own business.
double measuredGain(const QPaintDevice* device) {
    // Four letters at 16 each ask for 64 extra units of width; a device that adds 384 has a gain
    // of 384 / 64 = 6.
    constexpr double kSpacing = 16;
    QFont plain;
    plain.setPixelSize(64);
    QFont spaced = plain;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, kSpacing);
    const QString sample = QStringLiteral("MMMM");
    const double added = QFontMetricsF(spaced, device).horizontalAdvance(sample) -
                         QFontMetricsF(plain, device).horizontalAdvance(sample);
    const double gain = added / (kSpacing * static_cast<double>(sample.size()));
    // withLetterSpacingGain divides by the gain, so a zero or negative measurement falls back to
    // 1.
    return gain > 0 ? gain : 1;
}
} // namespace

double letterSpacingGain(const QPaintDevice* device) {
    if (!device)
        return 1;
    static std::mutex mutex;
    static std::map<int, double> known; // by the device's vertical resolution
    const int dpi = device->logicalDpiY();
    {
        // The lock is not held while measuring, so two threads may measure the same resolution;
        // each then stores its result under the same key.
        const std::scoped_lock lock(mutex);
        if (const auto found = known.find(dpi); found != known.end())
            return found->second;
    }
    const double gain = measuredGain(device);
    const std::scoped_lock lock(mutex);
    known[dpi] = gain;
    return gain;
}

QFont withLetterSpacingGain(QFont font, double gain) {
    // Percentage spacing is left alone. Absolute spacing of 12 with a gain of 6 becomes 2.
    if (gain != 1 && font.letterSpacingType() == QFont::AbsoluteSpacing && font.letterSpacing() != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, font.letterSpacing() / gain);
    return font;
}

} // namespace cantiva
