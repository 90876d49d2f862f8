// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/import/lyrics_decoding.hpp"

#include "core/import/charset_detection.hpp"
#include "core/import/plausible_text.hpp"
#include "core/import/unicode_bytes.hpp"
#include "core/text/utf8.hpp"

namespace cantiva::import {

namespace {
bool hasNonAscii(std::string_view bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

DecodedText refused(std::string_view reason) {
    return {std::nullopt, std::string(reason)};
}

// The text of the bytes, as far as their encoding can be told; not yet checked.
DecodedText decodedBytes(std::string_view bytes, const LegacyDecoder& legacy) {
    if (const auto bom = byteOrderMark(bytes)) {
        const std::string_view body = bytes.substr(bom->length);
        if (bom->form != UnicodeForm::Utf8)
            return {decodeWide(body, bom->form), {}};
        if (body.find('\0') != std::string_view::npos)
            return refused(kNotTextReason);
        return {isStrictUtf8(body) ? std::string(body) : text::encode(text::decode(body)), {}};
    }
    if (bytes.find('\0') != std::string_view::npos) {
        if (const auto form = unmarkedUtf16(bytes))
            return {decodeWide(bytes, *form), {}};
        return refused(kNotTextReason);
    }
    if (isStrictUtf8(bytes))
        return {std::string(bytes), {}};
    // Cut short in its last character: UTF-8 when what comes before shows it (a character of
    // more than one byte), not a Latin-1 word ending in an accented letter ("caf\xE9").
    if (const auto whole = utf8CutShortAt(bytes); whole && hasNonAscii(bytes.substr(0, *whole)))
        return {std::string(bytes.substr(0, *whole)) + "\xEF\xBF\xBD", {}};
    const std::string encoding = detectLegacyEncoding(bytes);
    if (encoding.empty() || !legacy)
        return refused(kUnknownEncodingReason);
    if (auto text = legacy(bytes, encoding))
        return {std::move(text), {}};
    return refused(kUnknownEncodingReason);
}

} // namespace

// Every decoding is checked, the caller's legacy decoders' too: a wrong guess still decodes.
DecodedText decodeLyricsBytes(std::string_view bytes, const LegacyDecoder& legacy) {
    DecodedText decoded = decodedBytes(bytes, legacy);
    if (decoded.text && !isPlausibleText(*decoded.text))
        return refused(kUnknownEncodingReason);
    return decoded;
}

} // namespace cantiva::import
