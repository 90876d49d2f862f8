// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The in-process host bridge: commands called by name with one JSON argument object, answered
// with a JSON reply or an error text, with the bridge's own argument checks and texts.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

#include "core/library/json_value.hpp"

namespace cantiva {

struct CommandError {
    std::string text;
};
using CommandReply = std::variant<json::Value, CommandError>;
using CommandHandler = std::function<CommandReply(const json::Value& args)>;

class CommandDispatcher {
public:
    void registerCommand(const std::string& name, CommandHandler handler);
    CommandReply invoke(const std::string& name, const json::Value& args) const;

    // Reads a required text argument with the bridge's messages for a missing or mistyped key.
    static std::variant<std::string, CommandError> textArgument(const std::string& command,
                                                                const json::Value& args, const char* key);

private:
    std::map<std::string, CommandHandler> handlers_;
};

// A dispatcher with the host's own command, save_png_base64, registered.
CommandDispatcher makeHostDispatcher();

} // namespace cantiva
