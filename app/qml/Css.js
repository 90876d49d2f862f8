.pragma library

// "#rrggbb" or "#rrggbbaa" (opacity last) -> color; "transparent" passes through. Qt reads eight
// hex digits as #aarrggbb, so every colour written the design's way goes through here.
// A script rather than a function of Theme: the themes of the editor and the poster use it without
// importing their own module, which would make each singleton wait for the other at start.
function css(hex) {
    if (hex === "transparent")
        return "transparent";
    const h = hex.charAt(0) === "#" ? hex.substring(1) : hex;
    const channel = i => parseInt(h.substring(i * 2, i * 2 + 2), 16) / 255;
    return Qt.rgba(channel(0), channel(1), channel(2), h.length >= 8 ? channel(3) : 1);
}
