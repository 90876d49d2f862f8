// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/import/charset_detection.hpp"

#include <uchardet.h>

#include <algorithm>
#include <array>
#include <memory>

namespace cantiva::import {

std::string detectLegacyEncoding(std::string_view bytes) {
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(uchardet_new(),
                                                                                            uchardet_delete);
    if (!detector || uchardet_handle_data(detector.get(), bytes.data(), bytes.size()) != 0)
        return {};
    uchardet_data_end(detector.get());
    std::string name = uchardet_get_charset(detector.get());
    if (name.starts_with("GB"))
        return "GB18030";
    // Windows' extension of EUC-KR, which iconv knows and Qt's ICU does not; Korean text keeps
    // to the EUC-KR part nearly always.
    if (name == "UHC")
        return "EUC-KR";
    static constexpr std::array<std::string_view, 5> kMultiByte{"BIG5", "SHIFT_JIS", "EUC-JP", "EUC-KR",
                                                                "EUC-TW"};
    if (std::find(kMultiByte.begin(), kMultiByte.end(), name) == kMultiByte.end())
        return {};
    return name;
}

} // namespace cantiva::import
