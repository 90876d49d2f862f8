// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/text/one_line_name.hpp"

#include "core/text/control_characters.hpp"
#include "core/text/trim.hpp"
#include "core/text/utf8.hpp"

namespace cantiva::text {

std::string oneLineName(std::string_view utf8) {
    std::string out;
    std::u32string line;
    // Appends the collected line unless it is blank, with a space only after earlier text: in
    // "a\r\n b" the LF ends an empty line and adds nothing, giving "a b".
    const auto endLine = [&] {
        const std::string trimmed = trim(encode(line));
        if (!trimmed.empty())
            out += (out.empty() ? "" : " ") + trimmed;
        line.clear();
    };
    for (const char32_t cp : decode(utf8)) {
        // Tested before the controls, because LF, CR and NEL are controls too and dropping them
        // would glue two lines together.
        if (isLineBreak(cp))
            endLine();
        else if (cp == U'\t')
            line += U' ';
        else if (!isControlCharacter(cp))
            line += cp;
    }
    endLine();
    return out;
}

} // namespace cantiva::text
