// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// cantiva answers --version and --help itself, passes Qt's own options on and refuses the rest.
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

#include "app/process/command_line.hpp"

using namespace cantiva;

// Runs answerCommandLine on lists of arguments and checks the status, the first line on stderr and
// whether stdout was written to.
TEST(CommandLine, QtOptionsStartAndAnythingElseIsAMistake) {
    struct Case {
        std::vector<const char*> args;
        // Empty means the program should go on and start, 0 that the question was answered on
        // stdout, 2 that the arguments were refused.
        std::optional<int> status;
        std::string error; // the first line on stderr
    };
    const Case cases[] = {
        {{}, std::nullopt, ""},
        {{"-platform", "offscreen", "-style", "fusion", "-reverse"}, std::nullopt, ""},
        {{"--platform", "xcb", "-qwindowgeometry", "800x600+0+0", "-session", "s1", "-widgetcount"},
         std::nullopt,
         ""},
        {{"-qmljsdebugger=port:3768", "-style=fusion", "-display", ":1", "-name", "n", "-title", "t"},
         std::nullopt,
         ""},
        {{"-geometry", "10x10", "-stylesheet", "a.qss", "-platformtheme", "gtk3"}, std::nullopt, ""},
        {{"--bogus"}, 2, "cantiva: unknown option --bogus"},
        {{"-platform", "offscreen", "-x"}, 2, "cantiva: unknown option -x"},
        {{"-platform=offscreen"}, 2, "cantiva: unknown option -platform=offscreen"},
        {{"song.json"}, 2, "cantiva: unknown argument song.json"},
        {{"-platform"}, 2, "cantiva: -platform needs a value"},
        {{"--bogus", "--version"}, 0, ""}, // asked for, the version comes first
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"cantiva"};
        // The cases leave out the program name, which stands at argv[0] as it does in main.
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(argv.size() > 1 ? argv[1] : "(none)");
        std::ostringstream out, err;
        EXPECT_EQ(answerCommandLine(int(argv.size()), argv.data(), out, err), c.status);
        // With nothing on stderr, find gives npos and substr the whole empty string, which matches
        // the empty error of the accepted cases.
        EXPECT_EQ(err.str().substr(0, err.str().find('\n')), c.error);
        if (c.status == 2) {
            EXPECT_NE(err.str().find("\n\nusage: cantiva "), std::string::npos) << err.str();
        }
        // An empty optional also differs from 0, so stdout must stay empty both when the program
        // starts and when it refuses; only status 0 needs output.
        EXPECT_EQ(out.str().empty(), c.status != 0);
    }
}
