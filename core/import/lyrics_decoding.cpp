// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/import/lyrics_decoding.hpp"

#include <algorithm>

#include "core/import/charset_detection.hpp"
#include "core/import/common_chinese.hpp"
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

std::size_t nonAsciiCount(std::string_view bytes) {
    return std::size_t(std::count_if(bytes.begin(), bytes.end(),
                                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
}

// Below this many bytes of multi-byte characters (eight Chinese ones) uchardet mostly guesses a
// single-byte encoding or none; the few multi-byte guesses it makes there may be wrong and still
// decode (GBK as EUC-JP), so the Chinese readings are tried before its guess.
constexpr std::size_t kBytesForUchardet = 16;

// A reading is taken as Chinese when at least this share of its characters are common Chinese:
// Chinese text reads well above it, kana or rare characters from the wrong encoding well below.
constexpr double kChineseShare = 0.5;

std::optional<std::string> plausibleDecoding(std::string_view bytes, const std::string& encoding,
                                             const LegacyDecoder& legacy) {
    auto text = legacy(bytes, encoding);
    if (text && isPlausibleText(*text))
        return text;
    return std::nullopt;
}

// GB18030 or Big5, whichever reads as more common Chinese; GB18030 on a tie, as most files are.
std::optional<std::string> chineseDecoding(std::string_view bytes, const LegacyDecoder& legacy) {
    std::optional<std::string> best;
    double bestShare = 0;
    for (const char* encoding : {"GB18030", "BIG5"}) {
        auto text = plausibleDecoding(bytes, encoding, legacy);
        if (!text)
            continue;
        const double share = commonChineseShare(*text);
        if (share >= kChineseShare && share > bestShare) {
            best = std::move(text);
            bestShare = share;
        }
    }
    return best;
}

// A text of many bytes goes by uchardet, which tells Korean and Japanese from Chinese (Korean in
// EUC-KR reads as common Chinese in GB18030); a short one by the Chinese readings first.
std::optional<std::string> legacyDecoding(std::string_view bytes, const LegacyDecoder& legacy) {
    const std::string guess = detectLegacyEncoding(bytes);
    const bool guessFirst = !guess.empty() && nonAsciiCount(bytes) >= kBytesForUchardet;
    if (guessFirst)
        if (auto text = plausibleDecoding(bytes, guess, legacy))
            return text;
    if (auto text = chineseDecoding(bytes, legacy))
        return text;
    if (!guess.empty() && !guessFirst)
        return plausibleDecoding(bytes, guess, legacy);
    return std::nullopt;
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
    if (auto text = legacy ? legacyDecoding(bytes, legacy) : std::nullopt)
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
