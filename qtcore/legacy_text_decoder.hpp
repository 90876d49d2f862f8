// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The import's legacy decoder on QStringDecoder (ICU: GB18030, Big5, Shift_JIS, …). QtCore only,
// so the command line links it as the app does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cantiva {

// Bytes in `encoding` as UTF-8; nullopt when Qt does not know the encoding or the bytes are not in it.
std::optional<std::string> decodeLegacyText(std::string_view bytes, const std::string& encoding);

} // namespace cantiva
