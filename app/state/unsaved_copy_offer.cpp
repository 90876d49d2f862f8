// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/state/unsaved_copy_offer.hpp"

#include <QDateTime>
#include <fstream>
#include <memory>
#include <vector>

#include "app/dialogs/dialog_service.hpp"
#include "app/state/app_state.hpp"
#include "core/library/library_document.hpp"
#include "core/library/unsaved_songs.hpp"
#include "core/store/unsaved_copy.hpp"
#include "qtcore/log_categories.hpp"

namespace cantiva {

namespace {

// Works through the copies found at start one box at a time. offerUnsavedCopies puts them in a
// shared list, and offerNext takes the first readable one, asks about it and returns. The box's
// callback then restores the copy if wanted, retires its file and calls offerNext for the rest, so
// the chain runs through callbacks and the list lives as long as one of them holds it.
std::optional<std::string> readWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), {}};
    return in.bad() ? std::nullopt : std::optional(std::move(text));
}

// Into the set-aside list, out of the folder. Where the store takes nothing now, the file is
// renamed so that it is kept but not offered again.
void retire(AppState& state, const FoundUnsavedCopy& copy, const std::string& text) {
    std::error_code ec;
    if (const auto error = state.storeKeeper().keepAside("unsaved", text); !error) {
        std::filesystem::remove(copy.file, ec);
        return;
    }
    auto seen = copy.file;
    seen += ".seen";
    std::filesystem::rename(copy.file, seen, ec);
    qCWarning(lcStore).noquote() << QStringLiteral("未保存的副本留在")
                                 << QString::fromStdString(seen.string());
}

void bringBack(AppState& state, const std::string& text) {
    const Clock& clock = state.clock();
    const LoadResult loaded = loadLibrary(text, makeSampleSong(clock), clock);
    if (loaded.usedSample)
        return; // nothing usable in it; it is still kept aside
    const auto back = bringBackUnsavedSongs(state.library(), loaded.state);
    if (!back)
        return;
    if (back->replaced > 0)
        state.storeKeeper().keepAside("before-unsaved", serializeLibrary(state.library()));
    state.commit(back->state);
}

void offerNext(AppState& state, DialogService& dialogs, std::shared_ptr<std::vector<FoundUnsavedCopy>> left) {
    while (!left->empty()) {
        const FoundUnsavedCopy copy = left->front();
        // Taken off the list before asking, so the next round cannot meet it again.
        left->erase(left->begin());
        auto text = readWhole(copy.file);
        if (!text)
            continue; // unreadable now: left where it is
        const QString when =
            QDateTime::fromMSecsSinceEpoch(copy.keptAtMs).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        // The callback owns the text and its own copy of the entry, because this function has
        // returned by the time an answer comes. state and dialogs are held by reference and must
        // outlive the box.
        dialogs.askChoice(QStringLiteral("发现上次未保存的修改（") + when + QStringLiteral("）"),
                          {QStringLiteral("恢复"), QStringLiteral("忽略")},
                          [&state, &dialogs, left, copy, text = std::move(*text)](int choice) {
                              if (choice == 0)
                                  bringBack(state, text);
                              // Any other value, such as a box closed without an answer, leaves
                              // the file where it is, and the next copy is still offered.
                              if (choice == 0 || choice == 1)
                                  retire(state, copy, text);
                              offerNext(state, dialogs, left);
                          });
        return;
    }
}

} // namespace

void offerUnsavedCopies(AppState& state, DialogService& dialogs) {
    if (!state.storeKeeper().storeRead())
        return; // offered at a start that reads the store
    auto copies =
        std::make_shared<std::vector<FoundUnsavedCopy>>(findUnsavedCopies(state.storeKeeper().storeFolder()));
    offerNext(state, dialogs, std::move(copies));
}

} // namespace cantiva
