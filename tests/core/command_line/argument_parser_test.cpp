// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line of the programs: what is taken as an option, a value or an operand, what is a
// mistake, and what --help and --version print.
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/command_line/argument_parser.hpp"

namespace cantiva::cli {
namespace {

Program testProgram(bool operands) {
    return {
        .name = "prog",
        .version = "9.9",
        .synopsis = "[options] FILE...",
        .about = "Does one thing.",
        .commands = {{"run FILE", "runs FILE\nand stops"}},
        .options = {{{"--out"}, "FILE", "write FILE"},
                    {{"--all"}, "", "every one"},
                    {{"-platform", "--platform"}, "NAME", "", false}},
        .footer = "Exit status: 0.",
        .operands = operands,
    };
}

// What was taken, as "--out=a --all | operand operand".
std::string taken(const Arguments& args) {
    std::string text;
    for (const char* name : {"--out", "--all", "-platform"})
        if (args.has(name))
            text += std::string(name) + (args.value(name)->empty() ? "" : "=" + *args.value(name)) + " ";
    text += "|";
    for (const std::string& operand : args.operands())
        text += " " + operand;
    return text;
}

TEST(ArgumentParser, TakesOptionsValuesAndOperandsOrTellsTheFirstMistake) {
    struct Case {
        std::vector<const char*> args;
        bool operands;
        std::optional<int> status;
        std::string taken; // when the program runs
        std::string out;   // "version", "usage" or nothing
        std::string error; // the first line on stderr
    };
    const Case cases[] = {
        {{}, false, std::nullopt, "|", "", ""},
        // The last value counts; "=" joins a value only where the option allows it.
        {{"--out", "a", "--all", "--out=b", "-platform", "x", "--platform", "y"},
         false,
         std::nullopt,
         "--out=b --all -platform=y |",
         "",
         ""},
        // A value is the next argument however it starts, so it can be "--all" or "--help".
        {{"--out", "--all"}, false, std::nullopt, "--out=--all |", "", ""},
        {{"--out", "--help"}, false, std::nullopt, "--out=--help |", "", ""},
        // "-" is an operand; after "--" everything is.
        {{"run", "-", "--", "--all", "-x"}, true, std::nullopt, "| run - --all -x", "", ""},
        {{"--bogus", "-x"}, false, 2, "", "", "prog: unknown option --bogus"},
        {{"-platform=x"}, false, 2, "", "", "prog: unknown option -platform=x"},
        {{"file"}, false, 2, "", "", "prog: unknown argument file"},
        {{"--all", "--out"}, false, 2, "", "", "prog: --out needs a value"},
        {{"--out="}, false, 2, "", "", "prog: --out needs a value"},
        {{"--out", ""}, false, 2, "", "", "prog: --out needs a value"},
        {{"--all=yes"}, false, 2, "", "", "prog: --all takes no value"},
        // Asked for, the usage or the version is printed whatever else is wrong; the first asked wins.
        {{"--bogus", "-v", "--help"}, false, 0, "", "version", ""},
        {{"file", "-h", "--version"}, false, 0, "", "usage", ""},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"prog"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(argv.size() > 1 ? argv[1] : "(none)");
        const ArgumentParser parser(testProgram(c.operands));
        std::ostringstream out, err;
        const Parsed parsed = parser.parse(int(argv.size()), argv.data(), out, err);
        EXPECT_EQ(parsed.exitStatus, c.status);
        if (!c.status) {
            EXPECT_EQ(taken(parsed.arguments), c.taken);
        }
        EXPECT_EQ(out.str(), c.out == "version" ? "prog 9.9\n" : c.out == "usage" ? parser.usage() : "");
        // A mistake is told once, with the whole usage under it.
        EXPECT_EQ(err.str(), c.error.empty() ? "" : c.error + "\n\n" + parser.usage());
    }
}

TEST(ArgumentParser, UsageListsCommandsAndOptionsInOneColumn) {
    const ArgumentParser parser(testProgram(true));
    EXPECT_EQ(parser.usage(), "usage: prog [options] FILE...\n"
                              "\n"
                              "Does one thing.\n"
                              "\n"
                              "  run FILE       runs FILE\n"
                              "                 and stops\n"
                              "\n"
                              "  --out FILE     write FILE\n"
                              "  --all          every one\n"
                              "  -v, --version  print the version\n"
                              "  -h, --help     show this text\n"
                              "\n"
                              "Exit status: 0.\n");
    std::ostringstream err;
    EXPECT_EQ(parser.mistake(err, "run takes one FILE"), 2);
    EXPECT_EQ(err.str(), "prog: run takes one FILE\n\n" + parser.usage());
}

} // namespace
} // namespace cantiva::cli
