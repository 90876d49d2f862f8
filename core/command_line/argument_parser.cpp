// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/command_line/argument_parser.hpp"

#include <algorithm>
#include <utility>

namespace cantiva::cli {

namespace {

// Turns argv into option values and operands, or into an exit status with text already printed.
// The constructor adds the version and help options to the program's own and renders the usage
// once; parse then walks the arguments a single time, looking each up with find. It notes mistakes
// instead of stopping at them, because only after the loop is it known whether help or version was
// asked for. These two names are also how parse recognises those options, so they must stay first
// in the lists the constructor pushes.
constexpr std::string_view kVersionName = "-v", kHelpName = "-h";

// Names {"-o", "--out"} with the value "FILE" give "-o, --out FILE".
std::string optionTerm(const Option& o) {
    std::string term;
    for (const std::string& name : o.names)
        term += (term.empty() ? "" : ", ") + name;
    return o.value.empty() ? term : term + " " + o.value;
}

// "usage: NAME SYNOPSIS", what the program does, then one table of commands and options, every
// text in one column two spaces right of the widest term.
std::string renderUsage(const Program& p) {
    std::vector<UsageRow> tables[] = {p.commands, {}};
    for (const Option& o : p.options)
        if (!o.help.empty())
            tables[1].push_back({optionTerm(o), o.help});
    // One width over both tables keeps commands and options in the same columns. It counts bytes,
    // and being the maximum it keeps the padding subtraction below from going under zero.
    std::size_t width = 0;
    for (const auto& rows : tables)
        for (const UsageRow& row : rows)
            width = std::max(width, row.term.size());
    // Two spaces of margin, the term column, two of gap: with "-v, --version" (13) as the widest
    // term, continuation lines start after 17 spaces.
    const std::string indent(2 + width + 2, ' ');
    std::string text = "usage: " + p.name + " " + p.synopsis + "\n\n" + p.about + "\n";
    for (const auto& rows : tables) {
        if (rows.empty())
            continue;
        text += "\n";
        for (const UsageRow& row : rows) {
            text += "  " + row.term + std::string(width - row.term.size() + 2, ' ');
            for (const char c : row.text)
                text += c == '\n' ? "\n" + indent : std::string(1, c);
            text += "\n";
        }
    }
    if (!p.footer.empty())
        text += "\n" + p.footer + "\n";
    return text;
}

} // namespace

// Looks up the first name only: for {"-o", "--out"}, asking for "--out" finds nothing. An option
// without a value yields an empty string when given, nullopt when not.
std::optional<std::string> Arguments::value(std::string_view option) const {
    const auto it = given_.find(option);
    if (it == given_.end())
        return std::nullopt;
    return it->second;
}

ArgumentParser::ArgumentParser(Program program) : program_(std::move(program)) {
    program_.options.push_back({{std::string(kVersionName), "--version"}, "", "print the version", false});
    program_.options.push_back({{std::string(kHelpName), "--help"}, "", "show this text", false});
    // Rendered after both additions, so that the usage lists them, below the program's own
    // options.
    usage_ = renderUsage(program_);
}

const Option* ArgumentParser::find(std::string_view name) const {
    for (const Option& o : program_.options)
        if (std::find(o.names.begin(), o.names.end(), name) != o.names.end())
            return &o;
    return nullptr;
}

Parsed ArgumentParser::parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err) const {
    Parsed parsed;
    Arguments& args = parsed.arguments;
    std::optional<std::string> firstMistake;
    const Option* asked = nullptr; // --help or --version
    // Keeps the first message; later ones are often consequences of it and are dropped.
    const auto mistaken = [&](std::string message) {
        if (!firstMistake)
            firstMistake = std::move(message);
    };
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An empty argument is shorter than two characters as well, so it counts as an operand.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') { // "-" alone names standard input
            if (program_.operands)
                args.operands_.emplace_back(arg);
            else
                mistaken("unknown argument " + std::string(arg));
            continue;
        }
        // The first "--" is stored nowhere; a second one is an operand, since optionsEnded is
        // tested earlier.
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string_view name = arg;
        std::optional<std::string_view> joined;
        const Option* option = find(arg);
        // Splits only when no option bears the whole argument as its name, and at the first "=":
        // "--out=a=b" gives the value "a=b". An option that is not joined is dropped again, so the
        // mistake quotes the argument whole.
        if (const auto equals = arg.find('='); !option && equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            option = find(name);
            if (option && option->joined)
                joined = arg.substr(equals + 1);
            else
                option = nullptr;
        }
        if (!option) {
            mistaken("unknown option " + std::string(arg));
            continue;
        }
        // A flag given as "--help=x" gets this far because joined defaults to true, and is then
        // refused. Of several help and version requests the first one wins; for other flags,
        // clear() creates the empty entry that has() looks for.
        if (option->value.empty()) {
            if (joined)
                mistaken(std::string(name) + " takes no value");
            else if (option->names.front() == kVersionName || option->names.front() == kHelpName)
                asked = asked ? asked : option;
            else
                args.given_[option->names.front()].clear();
            continue;
        }
        // After "--out=" joined is set but empty, so the next argument is not consumed and the
        // check below reports the missing value.
        if (!joined && i + 1 < argc)
            joined = argv[++i];
        if (!joined || joined->empty()) {
            mistaken(std::string(name) + " needs a value");
            continue;
        }
        // Stored under the first name, so all spellings of an option share one entry and a later
        // value replaces an earlier one.
        args.given_[option->names.front()] = std::string(*joined);
    }
    if (asked) {
        if (asked->names.front() == kVersionName)
            out << program_.name << " " << program_.version << "\n";
        else
            out << usage_;
        parsed.exitStatus = 0;
    } else if (firstMistake) {
        parsed.exitStatus = mistake(err, *firstMistake);
    }
    return parsed;
}

int ArgumentParser::mistake(std::ostream& err, std::string_view message) const {
    err << program_.name << ": " << message << "\n\n" << usage_;
    return 2;
}

} // namespace cantiva::cli
