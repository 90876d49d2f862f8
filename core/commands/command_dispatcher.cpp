// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/commands/command_dispatcher.hpp"

#include "core/commands/save_png.hpp"
#include "core/library/json_writer.hpp"

namespace cantiva {

// Routes a command name and its JSON arguments to a stored handler, and hands back either a JSON
// value or an error text. Registering a name again replaces its handler. Handlers read their
// arguments through textArgument, which turns a missing or mistyped key into a ready error for
// them to return. makeHostDispatcher puts these together for the PNG command.
void CommandDispatcher::registerCommand(const std::string& name, CommandHandler handler) {
    handlers_[name] = std::move(handler);
}

// An unknown name is answered with an error, not an exception; a handler's own reply is passed on
// unchanged.
CommandReply CommandDispatcher::invoke(const std::string& name, const json::Value& args) const {
    const auto it = handlers_.find(name);
    if (it == handlers_.end())
        return CommandError{"Command " + name + " not found"};
    return it->second(args);
}

namespace {

// How a JSON reader describes a value that should have been a text.
std::string mismatch(const json::Value& v) {
    using Kind = json::Value::Kind;
    std::string what;
    // Scalars are quoted with their value, as in "boolean `true`"; arrays and objects are named by
    // kind alone, which keeps their contents out of the message.
    switch (v.kind()) {
    case Kind::Null:
        what = "null";
        break;
    case Kind::Boolean:
        what = std::string("boolean `") + (v.asBool() ? "true" : "false") + "`";
        break;
    case Kind::Integer:
        what = "integer `" + v.dump() + "`";
        break;
    case Kind::Float: {
        std::string text;
        json::appendNumber(text, v.asDouble());
        what = "floating point `" + text + "`";
        break;
    }
    case Kind::Array:
        what = "sequence";
        break;
    case Kind::Object:
        what = "map";
        break;
    case Kind::String:
        what = "string";
        break;
    }
    return "invalid type: " + what + ", expected a string";
}

} // namespace

// The command name serves only the messages. A list under filePath gives "invalid args `filePath`
// for command `save_png_base64`: invalid type: sequence, expected a string".
std::variant<std::string, CommandError>
CommandDispatcher::textArgument(const std::string& command, const json::Value& args, const char* key) {
    auto value = args.member(key);
    if (!value)
        return CommandError{"command " + command + " missing required key " + key};
    if (value->kind() != json::Value::Kind::String)
        return CommandError{std::string("invalid args `") + key + "` for command `" + command +
                            "`: " + mismatch(*value)};
    return value->asString();
}

CommandDispatcher makeHostDispatcher() {
    CommandDispatcher dispatcher;
    dispatcher.registerCommand("save_png_base64", [](const json::Value& args) -> CommandReply {
        const std::string name = "save_png_base64";
        // Checked before the path, so when both keys are missing the error names base64Data.
        // Nothing is written until both are texts.
        auto data = CommandDispatcher::textArgument(name, args, "base64Data");
        if (auto* e = std::get_if<CommandError>(&data))
            return *e;
        auto path = CommandDispatcher::textArgument(name, args, "filePath");
        if (auto* e = std::get_if<CommandError>(&path))
            return *e;
        // The writer takes the path first, the reverse of the order read here; both are strings,
        // so the compiler would not notice a swap.
        if (auto error = save_png_base64(std::get<std::string>(path), std::get<std::string>(data)))
            return CommandError{*error};
        return json::Value();
    });
    return dispatcher;
}

} // namespace cantiva
