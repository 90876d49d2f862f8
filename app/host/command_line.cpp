// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/host/command_line.hpp"

#include <string>
#include <string_view>

#include "cantiva_version.hpp"

namespace cantiva {

namespace {

// Printed in full for the help option and after each usage error, so it goes to either stream.
constexpr const char* kUsage = R"(usage: cantiva [Qt options]

Cantiva keeps a library of songs, annotates their lyrics with marks above and notes below the
characters, and exports the annotated lyrics as a PNG poster. The library is kept in
$XDG_DATA_HOME/com.orrelby.cantiva/library.db (default ~/.local/share/com.orrelby.cantiva/).
Posters can also be written without a window by cantiva-export.

  -v, --version  print the version
  -h, --help     show this text

Qt's own options (-platform NAME, -style NAME, -qwindowgeometry WxH+X+Y, -reverse, …) are taken
as every Qt program takes them.
)";

// The options Qt takes itself (the application, the widgets, the platform plugins), each between
// spaces and without its leading dash; Qt also takes them with two dashes.
constexpr std::string_view kQtOptionsWithValue =
    " platform platformpluginpath platformtheme plugin qwindowgeometry geometry qwindowtitle title"
    " qwindowicon icon session display name style stylesheet qmljsdebugger ";
// These stand alone: the check does not step over a following argument, as it does for options
// with a value.
constexpr std::string_view kQtFlags = " reverse widgetcount testability nograb dograb sync ";
// Of the options with a value, those Qt also takes as "-option=value".
constexpr std::string_view kQtOptionsWithEquals = " style stylesheet qmljsdebugger ";

// Looks up a whole word in one of the space-delimited lists above. The added spaces stop partial
// matches: "plat" becomes " plat " and is not found inside " platform ". This is why each list
// must begin and end with a space.
bool among(std::string_view names, std::string_view name) {
    // A name containing a space is refused first, since "icon session" would otherwise match
    // across two neighbouring entries.
    return !name.empty() && name.find(' ') == std::string_view::npos &&
           names.find(" " + std::string(name) + " ") != std::string_view::npos;
}

int usageError(std::ostream& err, const std::string& message) {
    err << "cantiva: " << message << "\n\n" << kUsage;
    return 2;
}

} // namespace

// Works in two passes: the first looks for a version or help request, the second checks the
// remaining arguments and returns 2 at the first one it does not know.
std::optional<int> answerCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err) {
    // Runs over the whole line before anything is rejected, so "cantiva foo --help" prints the
    // usage and returns 0.
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "-v" || a == "--version") {
            out << "cantiva " << kVersion << "\n";
            return 0;
        }
        if (a == "-h" || a == "--help") {
            out << kUsage;
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // A lone "-" is too short to be an option and is reported as an argument; "--" passes here
        // but leaves an empty name, which ends as an unknown option.
        if (a.size() < 2 || a[0] != '-')
            return usageError(err, "unknown argument " + std::string(a));
        const std::string_view name = a.substr(a[1] == '-' ? 2 : 1);
        if (among(kQtFlags, name))
            continue;
        if (among(kQtOptionsWithValue, name)) {
            // Steps over the value so that it is not checked as an option itself; "-platform" as
            // the last argument has none and is an error.
            if (++i >= argc)
                return usageError(err, std::string(a) + " needs a value");
            continue;
        }
        const auto equals = name.find('=');
        // "-style=Fusion" is split at index 5 and "style" is looked up; "-platform=xcb" falls
        // through to the error, as platform is not in this list.
        if (equals != std::string_view::npos && among(kQtOptionsWithEquals, name.substr(0, equals)))
            continue;
        return usageError(err, "unknown option " + std::string(a));
    }
    return std::nullopt;
}

} // namespace cantiva
