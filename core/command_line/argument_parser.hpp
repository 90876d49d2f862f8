// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line of every program of ours: options with and without a value, operands, --help
// and --version, one form of usage text, and one of mistakes ("<program>: <mistake>", a blank line,
// the usage; exit status 2).
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace cantiva::cli {

struct Option {
    // As typed, dashes included: {"-v", "--version"}. The first one names the option in Arguments.
    std::vector<std::string> names{};
    // The value's name in the usage ("FILE"); empty for an option that takes no value.
    std::string value{};
    // What it does, in the usage (lines after the first are indented under it); empty: not listed.
    std::string help{};
    // Also taken as NAME=VALUE.
    bool joined = true;
};

// A row of the usage's table (a command, or an option of a command) that is not an Option.
struct UsageRow {
    std::string term{}, text{};
};

struct Program {
    std::string name{}, version{};
    std::string synopsis{};           // the usage line after the name: "[options]"
    std::string about{};              // what the program does, between the usage line and the table
    std::vector<UsageRow> commands{}; // above the options, in the same columns
    std::vector<Option> options{};    // -v/--version and -h/--help come with every program
    std::string footer{};             // under the table
    bool operands = false;            // takes arguments that are not options; else each is a mistake
};

class Arguments {
public:
    bool has(std::string_view option) const { return given_.contains(option); }
    // The value given last.
    std::optional<std::string> value(std::string_view option) const;
    const std::vector<std::string>& operands() const { return operands_; }

private:
    friend class ArgumentParser;
    std::map<std::string, std::string, std::less<>> given_; // by the option's first name
    std::vector<std::string> operands_;
};

struct Parsed {
    Arguments arguments;
    // Set when the program is to exit at once: 0 after the usage or the version, 2 after a mistake.
    std::optional<int> exitStatus;
};

class ArgumentParser {
public:
    explicit ArgumentParser(Program program);

    // --help and --version anywhere answer on `out`, even beside a mistake; else the first mistake
    // is told on `err`. A value is the next argument (however it starts) or follows "=" where the
    // option is `joined`; an empty one is none. After "--" every argument is an operand.
    Parsed parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err) const;
    // A mistake the program finds itself (a missing command, options that exclude each other), told
    // as the parser tells its own; returns the exit status, 2.
    int mistake(std::ostream& err, std::string_view message) const;
    const std::string& usage() const { return usage_; }

private:
    const Option* find(std::string_view name) const;

    Program program_;
    std::string usage_;
};

} // namespace cantiva::cli
