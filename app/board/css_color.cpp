/*
 * Turns a hex colour, with or without the leading #, or the word transparent into a QColor, two
 * digits for each channel and fully opaque when there are no opacity digits.
 */
#include "app/board/css_color.hpp"

namespace cantiva {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Any other character counts as 0 and does not make the colour invalid.
    return 0;
}
int channel(std::string_view h, std::size_t i) {
    return hexDigit(h[i * 2]) * 16 + hexDigit(h[i * 2 + 1]);
}
} // namespace

QColor cssColor(std::string_view hex) {
    if (hex == "transparent")
        return QColor(0, 0, 0, 0);
    if (!hex.empty() && hex.front() == '#')
        hex.remove_prefix(1);
    // Another length gives an invalid QColor; the check also keeps channel() within the string.
    if (hex.size() != 6 && hex.size() != 8)
        return QColor();
    return QColor(channel(hex, 0), channel(hex, 1), channel(hex, 2), hex.size() == 8 ? channel(hex, 3) : 255);
}

} // namespace cantiva
