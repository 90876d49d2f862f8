// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/practice/take_journal.hpp"

#include "core/library/json_value.hpp"
#include "core/library/json_writer.hpp"
#include "core/library/library_document.hpp"

namespace cantiva::practice {

std::string journalFileName(std::string_view takeFile) {
    return std::string(takeFile) + std::string(kJournalSuffix);
}

std::optional<std::string> takeFileOfJournal(std::string_view name) {
    if (!name.ends_with(kJournalSuffix))
        return std::nullopt;
    const std::string_view file = name.substr(0, name.size() - kJournalSuffix.size());
    if (!isTakeFileName(file))
        return std::nullopt;
    return std::string(file);
}

std::string journalText(const PendingTake& pending) {
    std::string out = "{\"songId\":";
    json::appendString(out, pending.songId);
    out += ",\"take\":";
    out += serializeTake(pending.take);
    out.push_back('}');
    return out;
}

std::optional<PendingTake> parseJournal(std::string_view text) {
    const std::optional<json::Value> journal = json::Value::parse(text);
    if (!journal || journal->kind() != json::Value::Kind::Object)
        return std::nullopt;
    const std::optional<json::Value> songId = journal->member("songId");
    const std::optional<json::Value> take = journal->member("take");
    if (!songId || songId->kind() != json::Value::Kind::String || songId->asString().empty() || !take)
        return std::nullopt;
    std::optional<SongTake> read = readTake(take->dump());
    if (!read)
        return std::nullopt;
    return PendingTake{songId->asString(), std::move(*read)};
}

} // namespace cantiva::practice
