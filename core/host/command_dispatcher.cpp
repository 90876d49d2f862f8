/*
 * Maps command names to handlers that take JSON arguments and answer with either a JSON value or a
 * CommandError. makeHostDispatcher builds the dispatcher with its one command, and invoke finds a
 * handler by name and passes its reply on unchanged. The handler reads its arguments through
 * textArgument and returns at the first error, so nothing is written unless both are strings.
 */
#include "core/host/command_dispatcher.hpp"

#include "core/host/save_png.hpp"
#include "core/library/json_writer.hpp"

namespace cantiva {

void CommandDispatcher::registerCommand(const std::string& name, CommandHandler handler) {
    // Registering a name a second time replaces its earlier handler.
    handlers_[name] = std::move(handler);
}

CommandReply CommandDispatcher::invoke(const std::string& name, const nlohmann::json& args) const {
    const auto it = handlers_.find(name);
    if (it == handlers_.end())
        return CommandError{"Command " + name + " not found"};
    return it->second(args);
}

namespace {

// How a JSON reader describes a value that should have been a text.
std::string mismatch(const nlohmann::json& v) {
    std::string what;
    switch (v.type()) {
    case nlohmann::json::value_t::null:
        what = "null";
        break;
    case nlohmann::json::value_t::boolean:
        what = std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
        break;
    case nlohmann::json::value_t::number_integer:
    // The JSON parser stores non-negative integers as unsigned, so both cases are needed for 5 and
    // -5 to read alike.
    case nlohmann::json::value_t::number_unsigned:
        what = "integer `" + v.dump() + "`";
        break;
    case nlohmann::json::value_t::number_float: {
        std::string text;
        json::appendValue(text, nlohmann::ordered_json(v.get<double>()));
        what = "floating point `" + text + "`";
        break;
    }
    case nlohmann::json::value_t::array:
        what = "sequence";
        break;
    case nlohmann::json::value_t::object:
        what = "map";
        break;
    default:
        what = "value";
        break;
    }
    return "invalid type: " + what + ", expected a string";
}

} // namespace

std::variant<std::string, CommandError>
CommandDispatcher::textArgument(const std::string& command, const nlohmann::json& args, const char* key) {
    // Arguments that are not an object, such as null or an array, are answered like an object
    // without the key. A key that is present but null goes on to the type check instead.
    const auto it = args.is_object() ? args.find(key) : args.end();
    if (!args.is_object() || it == args.end())
        return CommandError{"command " + command + " missing required key " + key};
    if (!it->is_string())
        return CommandError{std::string("invalid args `") + key + "` for command `" + command +
                            "`: " + mismatch(*it)};
    return it->get<std::string>();
}

CommandDispatcher makeHostDispatcher() {
    CommandDispatcher dispatcher;
    dispatcher.registerCommand("save_png_base64", [](const nlohmann::json& args) -> CommandReply {
        const std::string name = "save_png_base64";
        auto data = CommandDispatcher::textArgument(name, args, "base64Data");
        if (auto* e = std::get_if<CommandError>(&data))
            return *e;
        auto path = CommandDispatcher::textArgument(name, args, "filePath");
        if (auto* e = std::get_if<CommandError>(&path))
            return *e;
        // The path goes first here although the data is read first; both are strings, so swapping
        // them would still compile.
        if (auto error = save_png_base64(std::get<std::string>(path), std::get<std::string>(data)))
            return CommandError{*error};
        // Success has no result to give, so it is answered with JSON null.
        return nlohmann::json(nullptr);
    });
    return dispatcher;
}

} // namespace cantiva
