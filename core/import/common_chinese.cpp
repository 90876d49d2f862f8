// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/import/common_chinese.hpp"

#include <algorithm>
#include <cstdint>

#include "core/import/common_hanzi_data.hpp"
#include "core/text/utf8.hpp"

namespace cantiva::import {

namespace {

bool isCommonHanzi(char32_t cp) {
    using namespace data;
    return cp <= 0xFFFF &&
           std::binary_search(kCommonHanzi, kCommonHanzi + kCommonHanziCount, std::uint16_t(cp));
}

// 、。《》「」 and the rest of their block, the fullwidth forms of ASCII (，！？：；（）…), the
// quotation marks, the dash, the ellipsis and the middle dot.
bool isChinesePunctuation(char32_t cp) {
    return (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFF01 && cp <= 0xFF5E) || cp == U'·' || cp == U'—' ||
           cp == U'‘' || cp == U'’' || cp == U'“' || cp == U'”' || cp == U'…';
}

} // namespace

double commonChineseShare(std::string_view utf8) {
    std::size_t nonAscii = 0;
    std::size_t common = 0;
    for (const char32_t cp : text::decode(utf8)) {
        if (cp < 0x80)
            continue;
        ++nonAscii;
        if (isCommonHanzi(cp) || isChinesePunctuation(cp))
            ++common;
    }
    return nonAscii == 0 ? 0.0 : double(common) / double(nonAscii);
}

} // namespace cantiva::import
