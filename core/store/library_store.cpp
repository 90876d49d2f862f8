// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/library_store.hpp"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sqlite3.h>
#include <unordered_map>
#include <utility>

#include "core/store/aside_copies.hpp"

namespace cantiva {

namespace {

// A write waits a moment for another writer; once the store has refused a write, the next ones
// (the retries, the next keystrokes) do not wait at all: the retry timer comes back instead.
constexpr int kWriteBusyMs = 100;

std::size_t hashText(std::string_view text) {
    return std::hash<std::string_view>{}(text);
}

std::int64_t maxSlot(sql::Db& db) {
    sql::Statement s = db.prepare("SELECT max(slot) FROM songs");
    return s && s.step() == SQLITE_ROW ? s.integer(0) : 0;
}

} // namespace

LibraryStore::LibraryStore(std::filesystem::path file, std::function<void(const std::string&)> diagnostic)
    : file_(std::move(file)), diagnostic_(std::move(diagnostic)) {
    if (!diagnostic_)
        diagnostic_ = [](const std::string& line) { std::cerr << line << std::endl; };
}

LibraryStore::~LibraryStore() = default;

std::optional<std::string> LibraryStore::fail(const std::string& context, const std::string& cause) {
    // Retries of the same failure say it once.
    std::string line = "cantiva: " + context + ": " + cause;
    if (line != lastFailure_)
        diagnostic_(line);
    lastFailure_ = std::move(line);
    return cause;
}

bool LibraryStore::ensureOpen(int busyMs, std::string& error) {
    if (db_) {
        db_->setBusyTimeout(busyMs);
        return true;
    }
    auto db = sql::Db::open(file_, sql::Db::Mode::ReadWrite, error);
    if (!db)
        return false;
    db->setBusyTimeout(busyMs);
    // Stores of earlier versions used 64 KiB pages, which make every small write large. Shrinking
    // needs the file to itself; when another reader holds it, this waits for a later start.
    if (sql::Statement p = db->prepare("PRAGMA page_size");
        p && p.step() == SQLITE_ROW && p.integer(0) > 4096) {
        p = {};
        if (db->exec("PRAGMA journal_mode=DELETE"))
            db->exec("PRAGMA page_size=4096; VACUUM;");
    }
    // WAL: a write appends to the log and commits atomically; readers (the tools) never block it.
    // The log is checkpointed every 256 pages and truncated back to 4 MiB at most.
    sql::Statement wal = db->prepare("PRAGMA journal_mode=WAL");
    if (!wal || wal.step() != SQLITE_ROW || wal.text(0) != "wal") {
        error = db->error();
        return false;
    }
    wal = {};
    if (!db->exec(
            "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=256; PRAGMA journal_size_limit=4194304;") ||
        !ensureSchema(*db)) {
        error = db->error();
        return false;
    }
    // The statements of every write, prepared once.
    put_ = db->prepare("INSERT OR REPLACE INTO songs(slot, song) VALUES(?1, ?2)");
    drop_ = db->prepare("DELETE FROM songs WHERE slot = ?1");
    meta_ = db->prepare("INSERT OR REPLACE INTO library(key, value) VALUES(?1, ?2)");
    if (!put_ || !drop_ || !meta_) {
        error = db->error();
        closeDb();
        return false;
    }
    db_ = std::move(db);
    return true;
}

void LibraryStore::closeDb() {
    put_ = {};
    drop_ = {};
    meta_ = {};
    db_.reset();
}

StoreLoad LibraryStore::load(const Song& sample, const Clock& clock, int busyMs) {
    StoreLoad out;
    std::optional<StoredLibrary> stored;
    std::string error;
    pendingAside_.reset();
    // One wait for the whole load: the read-only look after a failed open gets what is left of it.
    const auto started = std::chrono::steady_clock::now();
    const auto leftMs = [&] {
        const auto spent =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        return static_cast<int>(std::max<std::int64_t>(0, busyMs - spent.count()));
    };
    if (ensureOpen(busyMs, error)) {
        sql::Transaction read(*db_);
        stored = read.ok() ? readStoredLibrary(*db_, error) : std::nullopt;
        if (!read.ok())
            error = db_->error();
        if (stored) {
            dataVersion_ = db_->dataVersion();
            mirror_ = adopt(*stored, maxSlot(*db_) + 1);
        } else if (const int code = sqlite3_errcode(db_->handle());
                   code == SQLITE_BUSY || code == SQLITE_LOCKED) {
            error = db_->error(); // held by another program: a read-only look would wait just the same
            closeDb();
        } else {
            closeDb();
            readReadOnly(stored, leftMs());
        }
    } else {
        readReadOnly(stored, leftMs());
    }
    if (!stored) {
        // Nothing was read: the first write that gets through sets aside whatever is stored then.
        out.error = error.empty() ? "unknown error" : error;
        diagnostic_("cantiva: cannot read the library in " + file_.string() + ": " + out.error);
        mirror_ = Mirror{};
        closeDb();
        out.result = loadLibrary(std::nullopt, sample, clock);
        return out;
    }
    // Rows are read one by one; the whole document is made only where it is needed: to read what
    // the rows alone cannot tell, or to set aside what the repairs changed.
    std::optional<LoadResult> fromRows;
    if (stored->form == StoredLibrary::Form::Rows) {
        std::vector<std::string_view> texts;
        texts.reserve(stored->rows.size());
        for (const auto& r : stored->rows)
            texts.push_back(r.text);
        fromRows = loadLibraryRows(texts, stored->activeSongId, clock);
    }
    if (fromRows) {
        out.result = std::move(*fromRows);
        if (out.result.preserveOriginal)
            pendingAside_ = PendingAside{"unreadable", *stored->document()};
    } else {
        const std::optional<std::string> text = stored->document();
        out.result = loadLibrary(text, sample, clock);
        if (out.result.preserveOriginal && text)
            pendingAside_ = PendingAside{"unreadable", *text};
    }
    // Rows whose text is exactly what the loaded record writes need no write; any other row is
    // rewritten by the first save (which also stores the repairs).
    const auto& songs = out.result.state.songs;
    if (mirror_.known == Mirror::Known::Rows && !out.result.usedSample && songs.size() == mirror_.rows.size())
        for (std::size_t i = 0; i < songs.size(); ++i)
            if (serializeSong(songs[i]) == stored->rows[i].text)
                mirror_.rows[i].song = songs.shared(i);
    return out;
}

std::optional<LibraryState> LibraryStore::loadHead(const Clock& clock, std::size_t count) {
    std::string error;
    if (!ensureOpen(kStartBusyMs, error))
        return std::nullopt;
    std::optional<StoredLibrary> head;
    {
        sql::Transaction read(*db_);
        if (read.ok())
            head = readStoredHead(*db_, count, error);
    }
    if (!head || head->rows.empty())
        return std::nullopt;
    std::vector<std::string_view> texts;
    texts.reserve(head->rows.size());
    for (const auto& r : head->rows)
        texts.push_back(r.text);
    std::optional<LoadResult> read = loadLibraryRows(texts, head->activeSongId, clock);
    if (!read || read->preserveOriginal || !read->repairs.empty() ||
        read->state.activeSongId != head->activeSongId)
        return std::nullopt;
    return std::move(read->state);
}

// A store that cannot be opened for writing (a read-only folder, a full disk) can still be read:
// the user sees their library, and writes fail until the cause goes away.
bool LibraryStore::readReadOnly(std::optional<StoredLibrary>& stored, int busyMs) {
    std::error_code ec;
    // No file and nowhere to make one (a file where the folder should be): nothing to read.
    if (!std::filesystem::exists(file_, ec) && !std::filesystem::is_directory(file_.parent_path(), ec))
        return false;
    std::string readError;
    stored = readStoreFile(file_, readError, busyMs);
    if (!stored)
        return false;
    std::int64_t next = 1;
    for (const auto& r : stored->rows)
        next = std::max(next, r.slot + 1);
    mirror_ = adopt(*stored, next);
    dataVersion_.reset(); // another connection's counter: the first write compares the contents
    return true;
}

// Each song is where its row is: the row's own record, or (for a few) a new record of the same song.
bool LibraryStore::rowsInPlace(const std::vector<Row>& rows, const SharedSongs& songs) {
    constexpr std::size_t kFew = 8;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].song.get() == songs.identity(i))
            continue;
        if (!rows[i].song || rows[i].song->id != songs[i].id || ++changed > kFew)
            return false;
    }
    return true;
}

LibraryStore::Mirror LibraryStore::adopt(const StoredLibrary& stored, std::int64_t nextSlot) {
    Mirror m;
    m.nextSlot = nextSlot;
    switch (stored.form) {
    case StoredLibrary::Form::Legacy:
        m.known = Mirror::Known::Legacy;
        m.legacyText = stored.legacyText;
        break;
    case StoredLibrary::Form::Rows:
    case StoredLibrary::Form::Empty:
        m.known = Mirror::Known::Rows;
        m.activeSongId = stored.activeSongId;
        for (const auto& r : stored.rows)
            m.rows.push_back({r.slot, nullptr, hashText(r.text)});
        break;
    }
    return m;
}

bool LibraryStore::matches(const Mirror& m, const StoredLibrary& stored) const {
    switch (m.known) {
    case Mirror::Known::Nothing:
        return false;
    case Mirror::Known::Legacy:
        return stored.form == StoredLibrary::Form::Legacy && stored.legacyText == m.legacyText;
    case Mirror::Known::Rows:
        break;
    }
    if (stored.form == StoredLibrary::Form::Legacy || stored.rows.size() != m.rows.size() ||
        stored.activeSongId != m.activeSongId)
        return false;
    for (std::size_t i = 0; i < m.rows.size(); ++i)
        if (stored.rows[i].slot != m.rows[i].slot || hashText(stored.rows[i].text) != m.rows[i].hash)
            return false;
    return true;
}

std::optional<std::string> LibraryStore::save(const LibraryState& state, std::int64_t nowMs) {
    return write(state, nowMs, nullptr);
}

std::optional<std::string> LibraryStore::replace(const LibraryState& state, std::string_view reason,
                                                 std::int64_t nowMs) {
    const std::string r(reason);
    return write(state, nowMs, r.c_str());
}

std::optional<std::string> LibraryStore::keepAside(std::string_view reason, std::string_view document,
                                                   std::int64_t nowMs) {
    std::string error;
    if (!ensureOpen(kWriteBusyMs, error))
        return fail("cannot set a copy aside in " + file_.string(), error);
    sql::Transaction tx(*db_, "BEGIN IMMEDIATE");
    if (!tx.ok() || !setAside(*db_, reason, document, nowMs) || !tx.commit())
        return fail("cannot set a copy aside", db_->error());
    return std::nullopt;
}

std::optional<std::string> LibraryStore::write(const LibraryState& state, std::int64_t nowMs,
                                               const char* forcedReason) {
    lastRowsWritten_ = 0;
    std::string error;
    if (!ensureOpen(lastFailure_.empty() ? kWriteBusyMs : 0, error))
        return fail("cannot write the library to " + file_.string(), error);
    const auto failed = [&](const char* what) { return fail(what, db_->error()); };

    sql::Transaction tx(*db_, "BEGIN IMMEDIATE");
    if (!tx.ok())
        return failed("cannot write the library");

    Mirror m = mirror_;
    const std::optional<std::int64_t> version = db_->dataVersion();
    std::optional<std::string> setAsideLegacy; // the legacy text already kept by this write
    if (forcedReason || m.known == Mirror::Known::Nothing || version != dataVersion_) {
        const std::optional<StoredLibrary> stored = readStoredLibrary(*db_, error);
        if (!stored)
            return fail("cannot write the library", error);
        if (forcedReason || !matches(m, *stored)) {
            if (const auto doc = stored->document(); doc && !doc->empty()) {
                if (!setAside(*db_, forcedReason ? forcedReason : "replaced", *doc, nowMs))
                    return failed("cannot set the stored library aside");
                if (stored->form == StoredLibrary::Form::Legacy)
                    setAsideLegacy = *doc;
            }
            m = adopt(*stored, maxSlot(*db_) + 1);
        } else {
            m.nextSlot = std::max(m.nextSlot, maxSlot(*db_) + 1); // rows outside the order keep theirs
        }
    }
    if (pendingAside_ && !setAside(*db_, pendingAside_->reason, pendingAside_->document, nowMs))
        return failed("cannot keep a copy of the unreadable library");

    const bool converting = m.known == Mirror::Known::Legacy;
    if (converting) {
        // Conversion from the single-key form: the original text stays, as a set-aside copy.
        const bool kept =
            setAsideLegacy == m.legacyText || (pendingAside_ && pendingAside_->document == m.legacyText);
        if (!kept && !setAside(*db_, "converted", m.legacyText, nowMs))
            return failed("cannot keep the library of the earlier version");
        if (!db_->exec("INSERT OR IGNORE INTO aside(key, savedAt, document) "
                       "SELECT key, 0, value FROM kv WHERE key <> 'melodex-state-v1';"
                       "DROP TABLE kv;"))
            return failed("cannot convert the library of the earlier version");
        m.known = Mirror::Known::Rows;
        m.legacyText = std::string(); // kept aside now; not copied along with every later write
        m.rows.clear();
        m.activeSongId.clear();
    }

    // A change that leaves every song in its place (a keystroke) rewrites the rows of the records
    // that changed, in place: no look-up over the whole library.
    if (!converting && !forcedReason && m.rows.size() == state.songs.size() &&
        state.activeSongId == m.activeSongId && rowsInPlace(m.rows, state.songs)) {
        for (std::size_t i = 0; i < m.rows.size(); ++i) {
            if (m.rows[i].song.get() == state.songs.identity(i))
                continue;
            const std::string text = serializeSong(state.songs[i]);
            if (!put_.bind(1, m.rows[i].slot).bind(2, text).run())
                return failed("cannot write the library");
            m.rows[i] = Row{m.rows[i].slot, state.songs.shared(i), hashText(text)};
            ++lastRowsWritten_;
        }
        if (!tx.commit())
            return failed("cannot write the library");
        mirror_ = std::move(m);
        pendingAside_.reset();
        lastFailure_.clear();
        dataVersion_ = version;
        return std::nullopt;
    }

    // Rows of records that this write still holds stay as they are; a changed record takes the
    // row its earlier version had (same id), then any row left over, then a new one.
    std::unordered_map<const Song*, std::size_t> rowOf;
    rowOf.reserve(m.rows.size());
    for (std::size_t j = 0; j < m.rows.size(); ++j)
        if (m.rows[j].song)
            rowOf.emplace(m.rows[j].song.get(), j);
    std::vector<bool> kept(m.rows.size(), false);
    std::vector<Row> next(state.songs.size());
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < state.songs.size(); ++i) {
        const auto it = rowOf.find(state.songs.identity(i));
        if (it != rowOf.end() && !kept[it->second]) {
            kept[it->second] = true;
            next[i] = m.rows[it->second];
        } else {
            changed.push_back(i);
        }
    }
    std::unordered_map<std::string_view, std::vector<std::size_t>> freeById;
    std::vector<std::size_t> freeRows;
    for (std::size_t j = m.rows.size(); j-- > 0;) {
        if (kept[j])
            continue;
        if (m.rows[j].song)
            freeById[m.rows[j].song->id].push_back(j);
        else
            freeRows.push_back(j);
    }
    for (const std::size_t i : changed) {
        const Song& song = state.songs[i];
        std::optional<std::size_t> reuse;
        if (auto f = freeById.find(song.id); f != freeById.end() && !f->second.empty()) {
            reuse = f->second.back();
            f->second.pop_back();
        } else if (!freeRows.empty()) {
            reuse = freeRows.back();
            freeRows.pop_back();
        }
        const std::int64_t slot = reuse ? m.rows[*reuse].slot : m.nextSlot++;
        if (reuse)
            kept[*reuse] = true;
        const std::string text = serializeSong(song);
        if (!put_.bind(1, slot).bind(2, text).run())
            return failed("cannot write the library");
        next[i] = Row{slot, state.songs.shared(i), hashText(text)};
        ++lastRowsWritten_;
    }
    for (std::size_t j = 0; j < m.rows.size(); ++j)
        if (!kept[j] && !drop_.bind(1, m.rows[j].slot).run())
            return failed("cannot write the library");

    const auto slotsOf = [](const std::vector<Row>& rows) {
        std::vector<std::int64_t> slots;
        slots.reserve(rows.size());
        for (const auto& r : rows)
            slots.push_back(r.slot);
        return slots;
    };
    const std::vector<std::int64_t> order = slotsOf(next);
    const bool fresh = m.rows.empty() || forcedReason; // the keys may be missing: write both
    if ((fresh || order != slotsOf(m.rows)) &&
        !meta_.bind(1, std::string_view("order")).bind(2, joinSlots(order)).run())
        return failed("cannot write the library");
    if ((fresh || state.activeSongId != m.activeSongId) &&
        !meta_.bind(1, std::string_view("activeSongId")).bind(2, state.activeSongId).run())
        return failed("cannot write the library");
    if (!tx.commit())
        return failed("cannot write the library");
    // A conversion writes every song at once: give the log's space back now, not after the next
    // change. A checkpoint that a reader holds up is only put off.
    if (converting)
        db_->exec("PRAGMA wal_checkpoint(TRUNCATE)");

    m.rows = std::move(next);
    m.activeSongId = state.activeSongId;
    mirror_ = std::move(m);
    pendingAside_.reset();
    lastFailure_.clear();
    dataVersion_ = version; // this connection's own commits leave it as it was
    return std::nullopt;
}

} // namespace cantiva
