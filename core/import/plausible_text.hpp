// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether a decoding gave text at all. A wrong guess of an encoding (UTF-16 read into binary
// data, a legacy decoder given bytes of another encoding) still gives code points; these are the
// ones no lyrics file holds.
#pragma once

#include <string_view>

namespace cantiva::import {

// False for malformed UTF-8 and for any of: a control other than tab, CR and LF (C0, DEL, C1);
// private use (U+E000..U+F8FF, planes 15 and 16); a noncharacter (U+FDD0..U+FDEF, the last two of
// each plane); planes 4 to 13 and plane 14 outside its tags and variation selectors, where nothing
// is assigned. Gaps inside the other planes are not told: a newer Unicode may fill them.
bool isPlausibleText(std::string_view utf8);

} // namespace cantiva::import
