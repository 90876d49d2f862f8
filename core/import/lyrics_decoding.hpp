// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A lyrics file's bytes as UTF-8 text: a byte order mark decides; else strict UTF-8 (its last
// character, when cut short, becoming U+FFFD); else UTF-16 without a mark; else a multi-byte
// legacy encoding, decoded by the caller (the core has no legacy decoders of its own): the one
// uchardet names when the text is long enough for it, else GB18030 or Big5, whichever reads as
// more common Chinese (common_chinese.hpp), else uchardet's guess all the same. Whatever the
// decoding gives must be plausible text (plausible_text.hpp).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cantiva::import {

// Turns `bytes` in `encoding` (a name as detectLegacyEncoding gives it) into UTF-8; nullopt when
// the encoding is unknown to it or the bytes are not in it.
using LegacyDecoder =
    std::function<std::optional<std::string>(std::string_view bytes, const std::string& encoding)>;

struct DecodedText {
    std::optional<std::string> text; // UTF-8, as the file holds it (line breaks untouched)
    std::string refusal;             // why the bytes are not taken, when there is no text
};

inline constexpr std::string_view kNotTextReason = "不是文本文件";
// Also when what the bytes decode to is no text (plausible_text.hpp).
inline constexpr std::string_view kUnknownEncodingReason = "无法识别文件的编码";

DecodedText decodeLyricsBytes(std::string_view bytes, const LegacyDecoder& legacy);

} // namespace cantiva::import
