// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/process/command_line.hpp"

#include <string>

#include "cantiva_version.hpp"
#include "core/command_line/argument_parser.hpp"

namespace cantiva {

namespace {

// The options Qt takes itself (the application, the widgets, the platform plugins), as Qt takes
// them: with one dash or two, and -style, -stylesheet and -qmljsdebugger also as "-option=value".
// The usage names a few of them in its last lines, not one by one.
cli::Program program() {
    cli::Program p{
        .name = "cantiva",
        .version = kVersion,
        .synopsis = "[Qt options]",
        .about =
            "Cantiva keeps a library of songs, annotates their lyrics with marks above and notes below the\n"
            "characters, and exports the annotated lyrics as a PNG poster. The library is kept in\n"
            "$XDG_DATA_HOME/com.orrelby.cantiva/library.db (default ~/.local/share/com.orrelby.cantiva/).\n"
            "Posters can also be written without a window by cantiva-export.",
        .footer =
            R"(Qt's own options (-platform NAME, -style NAME, -qwindowgeometry WxH+X+Y, -reverse, …) are taken
as every Qt program takes them.)",
    };
    const auto qt = [&](const char* name, const char* value, bool joined) {
        p.options.push_back({{std::string("-") + name, std::string("--") + name}, value, "", joined});
    };
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
          "qwindowtitle", "title", "qwindowicon", "icon", "session", "display", "name"})
        qt(name, "VALUE", false);
    for (const char* name : {"style", "stylesheet", "qmljsdebugger"})
        qt(name, "VALUE", true);
    for (const char* name : {"reverse", "widgetcount", "testability", "nograb", "dograb", "sync"})
        qt(name, "", false);
    return p;
}

} // namespace

std::optional<int> answerCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err) {
    return cli::ArgumentParser(program()).parse(argc, argv, out, err).exitStatus;
}

} // namespace cantiva
