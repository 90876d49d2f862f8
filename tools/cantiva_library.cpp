// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// cantiva-library: looks after the library store from the command line: the stored document, the
// copies set aside, putting one of them (or any document) back, and importing lyrics files.
// Read-only unless restoring or importing; those refuse while the app runs.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cantiva_version.hpp"
#include "core/command_line/argument_parser.hpp"
#include "core/editor/reading_ops.hpp"
#include "core/import/lyrics_import.hpp"
#include "core/library/library_document.hpp"
#include "core/library/library_ops.hpp"
#include "core/readings/line_readings.hpp"
#include "core/store/aside_copies.hpp"
#include "core/store/data_folder.hpp"
#include "core/store/instance_lock.hpp"
#include "core/store/library_store.hpp"
#include "core/store/store_schema.hpp"
#include "core/text/terminal_escape.hpp"
#include "core/text/utf8.hpp"
#include "qtcore/legacy_text_decoder.hpp"
#include "qtcore/log_categories.hpp"

namespace {

using namespace cantiva;
namespace fs = std::filesystem;

// The store's own failure lines repeat what this tool tells on its failures: chatter here.
void storeDiagnostic(const std::string& line) {
    // Shown only where debug output is enabled for this log category. noquote keeps Qt from
    // putting the line in quotes and escaping it.
    qCDebug(lcStore).noquote() << QString::fromStdString(line);
}

cli::Program program() {
    return {
        .name = "cantiva-library",
        .version = kVersion,
        .synopsis = "COMMAND [--data-dir DIR]",
        .about = "Looks after the Cantiva library store ($XDG_DATA_HOME/com.orrelby.cantiva/library.db).",
        .commands =
            {
                {"dump [--out FILE]",
                 "write the stored library document, byte for byte (default: standard output)"},
                {"restore FILE",
                 "replace the stored library with the document in FILE; the current library\n"
                 "is set aside first (refused while Cantiva is running); prints one line for\n"
                 "each thing the app's repairs dropped or filled in"},
                {"list-aside", "list the set-aside copies: key, time (UTC), size in bytes, number of songs"},
                {"recover KEY", "put the set-aside copy KEY back; the current library is set aside first\n"
                                "(refused while Cantiva is running); prints the repairs as restore does"},
                {"import FILE...",
                 "add one song per lyrics file (.txt, .lrc) at the front of the library, the\n"
                 "first file first (refused while Cantiva is running); prints one line for each\n"
                 "song added; a file that cannot be imported is named on standard error and\n"
                 "the others are still added"},
                {"readings KIND TEXT...",
                 "print the reading (KIND pinyin or jyutping) each character of each TEXT takes\n"
                 "from its word: one line per TEXT, one field per character, \"-\" for none"},
                {"readings KIND --song NAME --apply",
                 "give every character of the song NAME the reading it takes from its word (a\n"
                 "reading of that kind it has stays), as one change (refused while Cantiva is\n"
                 "running)"},
            },
        .options =
            {
                {{"--out"}, "FILE"},  // listed with dump
                {{"--song"}, "NAME"}, // listed with readings
                {{"--apply"}},
                {{"--data-dir"}, "DIR", "the data folder to use instead of the default"},
            },
        .footer =
            R"(Exit status: 0 on success, 2 for a mistake in the arguments, 1 when the store or a file cannot be
read or written (or imported), or Cantiva is running.)",
        .operands = true,
    };
}

// Returns the exit status so that a caller can report and leave in one statement.
int failure(const std::string& message) {
    std::cerr << "cantiva-library: " << message << "\n";
    return 1;
}

// Milliseconds since the Unix epoch, the unit utcTime takes; the store gets it as the time of a
// change.
std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string utcTime(std::int64_t ms) {
    // The division drops the milliseconds: 1999 becomes second 1, printed as 1970-01-01T00:00:01Z.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
#ifdef _WIN32
    // The Windows function takes the result first and the time second, the reverse of gmtime_r.
    gmtime_s(&tm, &seconds);
#else
    gmtime_r(&seconds, &tm);
#endif
    // A year of four digits needs 20 characters and the terminating zero, so 32 leave room.
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// A document loaded with the app's repairs, or nullopt when nothing usable is in it.
std::optional<LoadResult> usableLibrary(const std::string& text) {
    const Clock clock = Clock::system();
    LoadResult r = loadLibrary(text, makeSampleSong(clock), clock);
    // loadLibrary falls back to the sample song when it finds nothing usable. Refusing that result
    // keeps restore and recover from writing the sample over the user's library.
    if (r.usedSample)
        return std::nullopt;
    return r;
}

// What the repairs dropped or filled in, one line each, once the library is in place.
int reportRepairs(int status, const LoadResult& loaded) {
    // Nothing is printed after a failed write, since no repaired library is in place then. The
    // status is passed through unchanged.
    if (status == 0) {
        for (const auto& note : loaded.repairs)
            std::cout << "repaired: " << note << '\n'; // names come quoted and escaped
    }
    return status;
}

// The command line split up for the commands: operands holds what follows the command, so
// operands[0] is the first file or the key.
struct Args {
    std::string command;
    std::vector<std::string> operands;
    std::optional<std::string> out, dataDir;
};

int dump(const fs::path& store, const Args& a) {
    std::string error;
    const auto stored = readStoreFile(store, error);
    if (!stored)
        return failure("cannot read " + store.string() + ": " + error);
    const auto doc = stored->document();
    if (!doc)
        return failure("no library is stored in " + store.string());
    // Written by length and without a final newline, so the output has exactly the document's
    // bytes. A failed flush gives status 1.
    if (!a.out) {
        std::cout.write(doc->data(), static_cast<std::streamsize>(doc->size()));
        return std::cout.flush() ? 0 : 1;
    }
    // Opened only once the document has been read, because opening empties an existing file. A
    // store that cannot be read thus leaves an earlier dump as it was.
    std::ofstream out(*a.out, std::ios::binary | std::ios::trunc);
    // The flush brings out errors such as a full disk, which would otherwise first occur in the
    // destructor and go unseen.
    if (!out.write(doc->data(), static_cast<std::streamsize>(doc->size())) || !out.flush())
        return failure("cannot write " + *a.out);
    return 0;
}

int listAsideCopies(const fs::path& store) {
    std::string error;
    auto db = openStoreReadOnly(store, error);
    if (!db)
        return error.empty() ? 0 : failure(error); // no store: nothing set aside
    // Nullopt means the listing failed; an empty list is a success and prints just the header
    // line.
    const auto copies = listAside(*db);
    if (!copies)
        return failure("cannot read " + store.string() + ": " + db->error());
    std::cout << "key\ttime\tsize\tsongs\n";
    for (const auto& c : *copies) {
        std::int64_t saved = c.savedAt;
        // Takes the digits after the last dot: a key ending in ".1700000000000" gives
        // 2023-11-14T22:13:20Z. A key without a dot is read from its start, and text without
        // leading digits gives 0, the start of 1970.
        if (saved == 0) // copies kept by earlier versions carry their time in the key
            saved = std::strtoll(c.key.substr(c.key.rfind('.') + 1).c_str(), nullptr, 10);
        // Each copy is loaded in full to count its songs, so the number is the one left after
        // repairs. A copy that cannot be read or used is still listed, with "-" as its count.
        const auto doc = asideDocument(*db, c.key);
        const auto library = doc ? usableLibrary(*doc) : std::nullopt;
        std::cout << c.key << '\t' << utcTime(saved) << '\t' << c.size << '\t'
                  << (library ? std::to_string(library->state.songs.size()) : "-") << '\n';
    }
    return 0;
}

// The instance lock, so the app cannot start midway through a change; nullopt with the exit
// status when it cannot be had.
std::optional<int> lockLibrary(const fs::path& folder, std::unique_ptr<InstanceLock>& lock) {
    // A value in the result means refusal and is the exit status; nullopt means the lock is now in
    // the caller's pointer and is held as long as that lives.
    std::string error;
    switch (InstanceLock::acquire(lockFileIn(folder), lock, error)) {
    case InstanceLock::Outcome::Acquired:
        return std::nullopt;
    case InstanceLock::Outcome::HeldElsewhere:
        return failure("Cantiva is running on this library; close it first");
    case InstanceLock::Outcome::Failed:
        return failure(error);
    }
    // Reached only by an outcome outside the three cases, which is treated as a failure.
    return failure(error);
}

// Replaces the stored library while holding the instance lock.
int replaceStored(const fs::path& folder, const LibraryState& library, const char* reason) {
    // Declared before the store, so it is destroyed after it: the lock is still held while the
    // store closes.
    std::unique_ptr<InstanceLock> lock;
    if (const auto refused = lockLibrary(folder, lock))
        return *refused;
    LibraryStore store(libraryFileIn(folder), storeDiagnostic);
    if (const auto err = store.replace(library, reason, nowMs()))
        return failure("cannot write " + libraryFileIn(folder).string() + ": " + *err);
    return 0;
}

// The file is read and checked before the lock is taken or the store opened, so an unusable
// document changes nothing.
int restore(const fs::path& folder, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return failure("cannot read " + file);
    std::ostringstream text;
    text << in.rdbuf();
    const auto library = usableLibrary(text.str());
    if (!library)
        return failure(file + " holds no usable library document");
    // The replacement runs first, as the argument, and its status decides whether the repairs are
    // told.
    return reportRepairs(replaceStored(folder, library->state, "before-restore"), *library);
}

int recover(const fs::path& folder, const std::string& key) {
    std::string error;
    std::optional<std::string> doc;
    {
        // The block ends the read-only connection before replaceStored opens the same file for
        // writing.
        auto db = openStoreReadOnly(libraryFileIn(folder), error);
        // No connection and no error text means there is no store. That falls through to the
        // message that no such copy exists.
        if (!db && !error.empty())
            return failure(error);
        if (db)
            doc = asideDocument(*db, key);
    }
    if (!doc)
        return failure("no set-aside copy named " + key + " (see list-aside)");
    const auto library = usableLibrary(*doc);
    if (!library)
        return failure(key + " holds no usable library document");
    return reportRepairs(replaceStored(folder, library->state, "before-recover"), *library);
}

// Adds the files' songs to the stored library as the app adds dropped files: one step, the good
// files imported, the refused ones told.
int importFiles(const fs::path& folder, const std::vector<std::string>& files) {
    // Taken before the load and held past the save. Otherwise the app could change the library in
    // between, and the save would overwrite that change.
    std::unique_ptr<InstanceLock> lock;
    if (const auto refused = lockLibrary(folder, lock))
        return *refused;
    std::vector<import::ImportedLyrics> songs;
    int status = 0;
    for (const auto& file : files) {
        import::FileImport r = import::importLyricsFile(fs::path(file), decodeLegacyText);
        if (r.lyrics) {
            songs.push_back(std::move(*r.lyrics));
        } else {
            std::cerr << text::terminalEscaped(import::refusalText(r)) << '\n'; // the file's name as it is
            // Kept to the end, so a run that added some files and refused others still exits with
            // 1.
            status = 1;
        }
    }
    // With every file refused the store is not even opened, and the status is already 1.
    if (songs.empty())
        return status;
    const Clock clock = Clock::system();
    LibraryStore store(libraryFileIn(folder), storeDiagnostic);
    StoreLoad loaded = store.load(makeSampleSong(clock), clock);
    // Stops before the save, so a library that could not be read is not written over.
    if (!loaded.error.empty())
        return failure("cannot read " + libraryFileIn(folder).string() + ": " + loaded.error);
    const auto next = import::addImportedSongs(std::move(loaded.result.state), clock, songs);
    if (const auto err = store.save(*next, nowMs()))
        return failure("cannot write " + libraryFileIn(folder).string() + ": " + *err);
    // Told only after the save succeeded, in the order the files were given.
    for (const auto& song : songs)
        std::cout << "added: " << text::terminalEscaped(song.name) << '\n';
    return status;
}

// Each TEXT's characters with their readings, one line per TEXT. The lines of a TEXT are read
// apart; a line break is a character without a reading.
int printReadings(ReadingKind kind, const std::vector<std::string>& texts) {
    for (const auto& t : texts) {
        const auto codes = text::decodeWtf8(t);
        std::vector<std::string> fields;
        for (std::size_t from = 0; from <= codes.size();) {
            const auto to = std::min(codes.find(U'\n', from), codes.size());
            const auto readings =
                lineReadings(std::u32string_view(codes).substr(from, to - from), readingLanguage(kind));
            for (std::size_t i = 0; i < readings.size(); ++i) {
                const auto& r = readings[i].choices.readings;
                fields.push_back(r.empty() || !takesReading(codes[from + i]) ? "-" : std::string(r.front()));
            }
            if (to < codes.size())
                fields.emplace_back("-");
            from = to + 1;
        }
        std::string line;
        for (const auto& f : fields)
            line += (line.empty() ? "" : " ") + f;
        std::cout << line << '\n';
    }
    return 0;
}

// Gives the song named `name` (the first of that name) its preselected readings in one change.
int applyReadings(const fs::path& folder, ReadingKind kind, const std::string& name) {
    std::unique_ptr<InstanceLock> lock;
    if (const auto refused = lockLibrary(folder, lock))
        return *refused;
    const Clock clock = Clock::system();
    LibraryStore store(libraryFileIn(folder), storeDiagnostic);
    StoreLoad loaded = store.load(makeSampleSong(clock), clock);
    if (!loaded.error.empty())
        return failure("cannot read " + libraryFileIn(folder).string() + ": " + loaded.error);
    const auto& songs = loaded.result.state.songs;
    const auto song = std::find_if(songs.begin(), songs.end(), [&](const Song& s) { return s.name == name; });
    if (song == songs.end())
        return failure("no song named " + text::terminalEscaped(name));
    const std::string id = song->id;
    auto next = preselectSongReadings(std::move(loaded.result.state), id, kind, clock);
    if (next.readings > 0)
        if (const auto err = store.save(next.library, nowMs()))
            return failure("cannot write " + libraryFileIn(folder).string() + ": " + *err);
    std::cout << "readings: " << text::terminalEscaped(name) << ": " << next.readings << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const cli::ArgumentParser parser(program());
    const cli::Parsed parsed = parser.parse(argc, argv, std::cout, std::cerr);
    if (parsed.exitStatus)
        return *parsed.exitStatus;
    const cli::Arguments& args = parsed.arguments;
    const auto usageError = [&](const std::string& message) { return parser.mistake(std::cerr, message); };
    Args a;
    if (!args.operands().empty()) {
        a.command = args.operands().front();
        a.operands.assign(args.operands().begin() + 1, args.operands().end());
    }
    a.out = args.value("--out");
    const auto song = args.value("--song");
    const bool apply = args.has("--apply");
    a.dataDir = args.value("--data-dir");
    const fs::path folder = a.dataDir ? fs::path(*a.dataDir) : defaultDataFolder();
    const std::size_t wanted = a.command == "restore" || a.command == "recover" ? 1 : 0;
    if (a.command.empty())
        return usageError("a command is needed");
    if (a.command != "dump" && a.command != "restore" && a.command != "list-aside" &&
        a.command != "recover" && a.command != "import" && a.command != "readings")
        return usageError("unknown command " + a.command);
    if ((song || apply) && a.command != "readings")
        return usageError("--song and --apply go with readings only");
    if (a.command == "readings") {
        if (a.operands.empty())
            return usageError("readings takes a kind: pinyin or jyutping");
        const auto kind = readingKindFromName(a.operands.front());
        if (!kind)
            return usageError("unknown kind of reading " + a.operands.front() + ": pinyin or jyutping");
        const std::vector<std::string> texts(a.operands.begin() + 1, a.operands.end());
        if (song || apply) {
            if (!song || !apply)
                return usageError("--song NAME and --apply go together");
            if (!texts.empty())
                return usageError("readings --song takes no text");
            if (a.out)
                return usageError("--out goes with dump only");
            return applyReadings(folder, *kind, *song);
        }
        if (texts.empty())
            return usageError("readings takes one or more texts");
        if (a.out)
            return usageError("--out goes with dump only");
        return printReadings(*kind, texts);
    }
    if (a.command == "import" && a.operands.empty())
        return usageError("import takes one or more files");
    if (a.command != "import" && a.operands.size() != wanted)
        return usageError(a.command + (wanted ? " takes one argument" : " takes no argument"));
    if (a.out && a.command != "dump")
        return usageError("--out goes with dump only");

    if (a.command == "dump")
        return dump(libraryFileIn(folder), a);
    if (a.command == "list-aside")
        return listAsideCopies(libraryFileIn(folder));
    if (a.command == "restore")
        return restore(folder, a.operands[0]);
    if (a.command == "import")
        return importFiles(folder, a.operands);
    return recover(folder, a.operands[0]);
}
