// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/library/library_document.hpp"

#include <array>
#include <cmath>
#include <limits>
#include <thread>

#include "core/library/json_tree_reader.hpp"
#include "core/library/json_tree_writer.hpp"
#include "core/library/library_ops.hpp"

namespace cantiva {

using ojson = nlohmann::ordered_json;

namespace {

constexpr std::array<const char*, 12> kSongKeys = {"id", "name", "lyrics", "annotations", "isFavorite",
                                                   "isPinned", "createdAt", "updatedAt",
                                                   // written only when set
                                                   "audio", "lineTimes", "practice", "takes"};
constexpr std::array<const char*, 4> kAnnotationKeys = {"id", "type", "text", "keys"};
constexpr std::array<const char*, 3> kAudioKeys = {"file", "name", "durationMs"};
constexpr std::array<const char*, 3> kPracticeKeys = {"speedPercent", "semitones", "loop"};
constexpr std::array<const char*, 3> kLoopKeys = {"startMs", "endMs", "countIn"};
constexpr std::array<const char*, 7> kTakeKeys = {"file",      "startMs",      "durationMs", "recordedAt",
                                                  "latencyMs", "speedPercent", "semitones"};

template <std::size_t N> bool isKnown(const std::array<const char*, N>& keys, const std::string& name) {
    for (const char* k : keys)
        if (name == k)
            return true;
    return false;
}

// Thrown for the structural errors that make the whole load fall back to the sample.
struct StructureError {};

// JavaScript truthiness, used where a stored flag is not a boolean.
bool truthy(const ojson& v) {
    switch (v.type()) {
    case ojson::value_t::null:
        return false;
    case ojson::value_t::boolean:
        return v.get<bool>();
    case ojson::value_t::number_integer:
        return v.get<std::int64_t>() != 0;
    case ojson::value_t::number_unsigned:
        return v.get<std::uint64_t>() != 0;
    case ojson::value_t::number_float: {
        const double d = v.get<double>();
        return d != 0 && !std::isnan(d);
    }
    case ojson::value_t::string:
        return !v.get_ref<const std::string&>().empty();
    default:
        return true;
    }
}

bool isFalsy(const ojson& v) {
    return !truthy(v);
}

std::string jsonText(const ojson& value) {
    std::string text;
    json::appendValue(text, value);
    return text;
}

StoredMembers membersOf(const ojson& obj, bool (*known)(const std::string&)) {
    StoredMembers m;
    m.members.reserve(obj.size());
    for (const auto& [key, value] : obj.items())
        m.members.push_back({key, known(key) ? std::string() : jsonText(value)});
    return m;
}

// A member list that is the program's own (every known member the record holds, in its order,
// none kept verbatim) writes as no list does: it is not kept, which spares a large library a copy
// of it per record.
template <std::size_t N, typename Holds>
void dropIfOwnForm(StoredMembers& m, const std::array<const char*, N>& keys, Holds holds) {
    std::size_t i = 0;
    for (const char* key : keys) {
        if (!holds(std::string_view(key)))
            continue;
        if (i >= m.members.size() || m.members[i].name != key || !m.members[i].json.empty())
            return;
        ++i;
    }
    if (i == m.members.size())
        m = {};
}

template <std::size_t N> void dropIfOwnForm(StoredMembers& m, const std::array<const char*, N>& keys) {
    dropIfOwnForm(m, keys, [](std::string_view) { return true; });
}

// Keeps a known member's value as it was read, when it is of a type the record cannot hold.
void keepVerbatim(StoredMembers& m, std::string_view name, const ojson& value) {
    for (auto& member : m.members)
        if (member.name == name)
            member.json = jsonText(value);
}

bool knownSongKey(const std::string& k) {
    return isKnown(kSongKeys, k);
}
bool knownAnnotationKey(const std::string& k) {
    return isKnown(kAnnotationKeys, k);
}
bool knownAudioKey(const std::string& k) {
    return isKnown(kAudioKeys, k);
}
bool knownPracticeKey(const std::string& k) {
    return isKnown(kPracticeKeys, k);
}
bool knownLoopKey(const std::string& k) {
    return isKnown(kLoopKeys, k);
}
bool knownTakeKey(const std::string& k) {
    return isKnown(kTakeKeys, k);
}

// A whole number within 64 bits, as the practice members hold them.
std::optional<std::int64_t> wholeNumber(const ojson& v) {
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (v.is_number_integer())
        return v.get<std::int64_t>();
    return std::nullopt;
}

std::optional<std::int64_t> wholeMs(const ojson& v) {
    const auto n = wholeNumber(v);
    return n && *n >= 0 ? n : std::nullopt;
}

std::optional<SongAudio> audioOf(const ojson& v) {
    if (!v.is_object())
        return std::nullopt;
    const auto file = v.find("file");
    const auto name = v.find("name");
    const auto duration = v.find("durationMs");
    if (file == v.end() || !file->is_string() || !isAudioFileName(file->get_ref<const std::string&>()) ||
        name == v.end() || !name->is_string() || duration == v.end())
        return std::nullopt;
    const auto ms = wholeMs(*duration);
    if (!ms)
        return std::nullopt;
    SongAudio a{file->get<std::string>(), name->get<std::string>(), *ms, membersOf(v, knownAudioKey)};
    dropIfOwnForm(a.stored, kAudioKeys);
    return a;
}

std::optional<LineTimes> lineTimesOf(const ojson& v) {
    // An empty list would be written as no list: no lyrics have no line.
    if (!v.is_array() || v.empty())
        return std::nullopt;
    LineTimes times;
    times.reserve(v.size());
    for (const auto& entry : v) {
        if (entry.is_null()) {
            times.emplace_back();
        } else if (const auto ms = wholeMs(entry)) {
            times.emplace_back(*ms);
        } else {
            return std::nullopt;
        }
    }
    return times;
}

std::optional<PracticeLoop> loopOf(const ojson& v) {
    if (!v.is_object())
        return std::nullopt;
    const auto start = v.find("startMs");
    const auto end = v.find("endMs");
    const auto countIn = v.find("countIn");
    if (start == v.end() || end == v.end() || (countIn != v.end() && !countIn->is_boolean()))
        return std::nullopt;
    const auto startMs = wholeMs(*start);
    const auto endMs = wholeMs(*end);
    if (!startMs || !endMs || *startMs >= *endMs)
        return std::nullopt;
    PracticeLoop loop{*startMs, *endMs, countIn != v.end() && countIn->get<bool>(),
                      membersOf(v, knownLoopKey)};
    dropIfOwnForm(loop.stored, kLoopKeys);
    return loop;
}

std::optional<PracticeSettings> practiceOf(const ojson& v) {
    if (!v.is_object())
        return std::nullopt;
    const auto speed = v.find("speedPercent");
    const auto semitones = v.find("semitones");
    if (speed == v.end() || semitones == v.end())
        return std::nullopt;
    const auto speedPercent = wholeNumber(*speed);
    const auto steps = wholeNumber(*semitones);
    if (!speedPercent || !isSpeedPercent(*speedPercent) || !steps || !isSemitones(*steps))
        return std::nullopt;
    PracticeSettings p;
    p.speedPercent = static_cast<int>(*speedPercent);
    p.semitones = static_cast<int>(*steps);
    p.stored = membersOf(v, knownPracticeKey);
    if (const auto loop = v.find("loop"); loop != v.end()) {
        if (auto read = loopOf(*loop))
            p.loop = std::move(*read);
        else
            keepVerbatim(p.stored, "loop", *loop);
    }
    dropIfOwnForm(p.stored, kPracticeKeys, [&](std::string_view k) { return k != "loop" || p.loop; });
    return p;
}

// A take's speed and key are written only when not as recorded, or where they were read.
bool takeHolds(const SongTake& t, std::string_view key) {
    if (key == "speedPercent")
        return t.speedPercent != 100;
    if (key == "semitones")
        return t.semitones != 0;
    return true;
}

std::optional<SongTake> takeOf(const ojson& v) {
    if (!v.is_object())
        return std::nullopt;
    const auto file = v.find("file");
    if (file == v.end() || !file->is_string() || !isTakeFileName(file->get_ref<const std::string&>()))
        return std::nullopt;
    const auto number = [&](const char* key) -> std::optional<std::int64_t> {
        const auto it = v.find(key);
        return it == v.end() ? std::nullopt : wholeNumber(*it);
    };
    const auto startMs = number("startMs");
    const auto durationMs = number("durationMs");
    const auto recordedAt = number("recordedAt");
    const auto latencyMs = number("latencyMs");
    if (!startMs || !durationMs || !recordedAt || !latencyMs)
        return std::nullopt;
    SongTake t{file->get<std::string>(), *startMs, *durationMs, *recordedAt, *latencyMs, 100, 0, {}};
    if (v.contains("speedPercent")) {
        const auto speed = number("speedPercent");
        if (!speed || !isSpeedPercent(*speed))
            return std::nullopt;
        t.speedPercent = static_cast<int>(*speed);
    }
    if (v.contains("semitones")) {
        const auto steps = number("semitones");
        if (!steps || !isSemitones(*steps))
            return std::nullopt;
        t.semitones = static_cast<int>(*steps);
    }
    if (!isStorableTake(t))
        return std::nullopt;
    t.stored = membersOf(v, knownTakeKey);
    dropIfOwnForm(t.stored, kTakeKeys, [&](std::string_view k) { return takeHolds(t, k); });
    return t;
}

struct TakesRead {
    std::vector<SongTake> takes;
    std::vector<UnreadTake> unread;
};

// Entries of another shape are kept in their place; a list of none would be written as no list.
std::optional<TakesRead> takesOf(const ojson& v) {
    if (!v.is_array() || v.empty())
        return std::nullopt;
    TakesRead read;
    for (const auto& entry : v) {
        if (auto take = takeOf(entry)) {
            read.takes.push_back(std::move(*take));
            continue;
        }
        UnreadTake u{read.takes.size(), {}, jsonText(entry)};
        if (entry.is_object())
            if (const auto file = entry.find("file"); file != entry.end() && file->is_string() &&
                                                      isTakeFileName(file->get_ref<const std::string&>()))
                u.file = file->get<std::string>();
        read.unread.push_back(std::move(u));
    }
    return read;
}

// Reads one optional member into its field, or keeps it as read when it has another shape.
template <typename T, typename Read>
void readOptional(const ojson& obj, const char* key, StoredMembers& stored, T& field, Read read) {
    const auto it = obj.find(key);
    if (it == obj.end())
        return;
    if (auto value = read(*it))
        field = std::move(*value);
    else
        keepVerbatim(stored, key, *it);
}

// Whether the song holds a value for a key of kSongKeys: the optional ones only when set.
bool holdsOptional(const Song& s, std::string_view key) {
    if (key == "audio")
        return s.audio.has_value();
    if (key == "lineTimes")
        return !s.lineTimes.empty();
    if (key == "practice")
        return s.practice.has_value();
    if (key == "takes")
        return !s.takes.empty() || !s.unreadTakes.empty();
    return true;
}

// Why a member could not be used as it is, for a repair's note.
std::string whyNot(const ojson& obj, const char* key, const char* kind) {
    return obj.contains(key) ? std::string("(not ") + kind + ")" : "(missing)";
}

// Every repair that makes a document lossy leaves a note: where (songs and annotations numbered
// from 1 as they stand in the document) and what was dropped or filled in.
class Loader {
public:
    Loader(const Clock& clock, std::int64_t now) : clock_(clock), now_(now) {}
    bool lossy = false;
    std::vector<std::string> notes;

    std::optional<Annotation> annotation(const ojson& item, std::size_t number) {
        const std::string which = "annotation " + std::to_string(number);
        if (!item.is_object())
            return drop(which + " dropped (not an object)");
        const auto text = item.find("text");
        if (text == item.end() || !text->is_string())
            return drop(which + " dropped (no text)");
        const auto keys = item.find("keys");
        if (keys == item.end() || !keys->is_array())
            return drop(which + " dropped (no keys)");
        Annotation a;
        for (const auto& k : *keys) {
            if (!k.is_string())
                return drop(which + " dropped (a key is not text)");
            a.keys.push_back(k.get<std::string>());
        }
        a.text = text->get<std::string>();
        a.stored = membersOf(item, knownAnnotationKey);
        const auto id = item.find("id");
        if (id != item.end() && id->is_string()) {
            a.id = id->get<std::string>();
        } else {
            a.id = makeId(clock_);
            note(which + ": id filled in with a new one " + whyNot(item, "id", "text"));
        }
        const auto type = item.find("type");
        if (type != item.end() && type->is_string())
            a.type = type->get<std::string>();
        else if (type != item.end())
            keepVerbatim(a.stored, "type", *type); // neither a mark nor a note
        dropIfOwnForm(a.stored, kAnnotationKeys);
        return a;
    }

    std::optional<Song> song(const ojson& item, std::size_t number) {
        if (item.is_null())
            throw StructureError{};
        where_ = "song " + std::to_string(number);
        if (!item.is_object())
            return drop<Song>("dropped (not an object)");
        if (const auto name = item.find("name"); name != item.end() && name->is_string()) {
            where_ += " (";
            json::appendString(where_, name->get_ref<const std::string&>());
            where_ += ")";
        }
        Song s;
        s.stored = membersOf(item, knownSongKey);
        s.id = textOr(item, "id", "a new one", [&] { return makeId(clock_); });
        s.name = textOr(item, "name", "\"未命名歌曲\"", [] { return std::string("未命名歌曲"); });
        s.lyrics = textOr(item, "lyrics", "an empty text", [] { return std::string(); });
        if (const auto a = item.find("annotations"); a != item.end() && a->is_array()) {
            std::size_t n = 0;
            for (const auto& entry : *a)
                if (auto parsed = annotation(entry, ++n))
                    s.annotations.push_back(std::move(*parsed));
        } else if (a != item.end() && !a->is_null()) {
            note("annotations replaced by an empty list (not a list)");
        }
        s.isFavorite = flag(item, "isFavorite");
        s.isPinned = flag(item, "isPinned");
        s.createdAt = timestamp(item, "createdAt");
        s.updatedAt = timestamp(item, "updatedAt");
        readOptional(item, "audio", s.stored, s.audio, audioOf);
        readOptional(item, "lineTimes", s.stored, s.lineTimes, lineTimesOf);
        readOptional(item, "practice", s.stored, s.practice, practiceOf);
        std::optional<TakesRead> takes;
        readOptional(item, "takes", s.stored, takes, takesOf);
        if (takes) {
            s.takes = std::move(takes->takes);
            s.unreadTakes = std::move(takes->unread);
        }
        dropIfOwnForm(s.stored, kSongKeys, [&](std::string_view k) { return holdsOptional(s, k); });
        return s;
    }

private:
    const Clock& clock_;
    std::int64_t now_;
    std::string where_; // the song being read, as the notes name it

    void note(const std::string& what) {
        lossy = true;
        notes.push_back(where_ + (what.starts_with("dropped") ? " " : ": ") + what);
    }

    template <typename T = Annotation> std::optional<T> drop(const std::string& what) {
        note(what);
        return std::nullopt;
    }

    template <typename F>
    std::string textOr(const ojson& obj, const char* key, const char* filledWith, F fallback) {
        const auto it = obj.find(key);
        if (it != obj.end() && it->is_string())
            return it->get<std::string>();
        note(std::string(key) + " filled in with " + filledWith + " " + whyNot(obj, key, "text"));
        return fallback();
    }

    bool flag(const ojson& obj, const char* key) {
        const auto it = obj.find(key);
        if (it == obj.end())
            return false;
        if (it->is_boolean())
            return it->get<bool>();
        const bool on = truthy(*it);
        note(std::string(key) + " set to " + (on ? "true" : "false") + " (not true or false)");
        return on;
    }

    std::int64_t timestamp(const ojson& obj, const char* key) {
        const auto it = obj.find(key);
        if (it == obj.end() || isFalsy(*it))
            return now_;
        // Beyond the 64-bit range (unsigned, or past any double: kept as text) is not an integer
        // the program can keep.
        if (it->is_number_integer() &&
            (!it->is_number_unsigned() ||
             it->get<std::uint64_t>() <=
                 static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())))
            return it->get<std::int64_t>();
        if (it->is_number_float()) {
            const double d = it->get<double>();
            if (d == std::trunc(d) && std::fabs(d) < 9e15)
                return static_cast<std::int64_t>(d);
        }
        note(std::string(key) + " filled in with the current time (not a whole number)");
        return now_;
    }
};

LoadResult sample(const Song& s, bool preserve) {
    return LoadResult{sampleDocument(s), true, preserve, {}};
}

// How a known member of a record is written.
enum class Presence {
    Always,   // the record's own field; a value kept as read stays as read
    IfStored, // as Always where the record was read with it, else left out
    Set,      // an optional field holding a value: written, also in place of a value kept as read
    Unset,    // an optional field holding none: only a value kept as read is written
};

Presence always(std::string_view) {
    return Presence::Always;
}

// Writes a record as an object: the members it was read with, in their order (unknown ones as
// they were read), then the known members it was read without, as `presence` says.
template <std::size_t N, typename WriteKnown, typename PresenceOf>
void writeObject(std::string& out, const StoredMembers& stored, const std::array<const char*, N>& keys,
                 WriteKnown writeKnown, PresenceOf presence) {
    out.push_back('{');
    bool first = true;
    const auto member = [&](std::string_view key) {
        if (!first)
            out.push_back(',');
        first = false;
        json::appendString(out, key);
        out.push_back(':');
    };
    for (const auto& m : stored.members) {
        const Presence p = presence(m.name);
        if (p == Presence::Unset && m.json.empty())
            continue;
        member(m.name);
        if (m.json.empty() || p == Presence::Set)
            writeKnown(m.name);
        else
            out += m.json;
    }
    for (const char* key : keys) {
        const std::string_view k(key);
        if (stored.has(key))
            continue;
        const Presence p = presence(k);
        if (p == Presence::IfStored || p == Presence::Unset)
            continue;
        member(k);
        writeKnown(k);
    }
    out.push_back('}');
}

void writeAnnotation(std::string& out, const Annotation& a) {
    const auto writeKnown = [&](std::string_view key) {
        if (key == "id") {
            json::appendString(out, a.id);
        } else if (key == "type") {
            json::appendString(out, a.type);
        } else if (key == "text") {
            json::appendString(out, a.text);
        } else {
            out.push_back('[');
            for (std::size_t i = 0; i < a.keys.size(); ++i) {
                if (i)
                    out.push_back(',');
                json::appendString(out, a.keys[i]);
            }
            out.push_back(']');
        }
    };
    // A stored annotation without a type stays without one.
    const auto presence = [&](std::string_view k) {
        return k == "type" && a.type.empty() && !a.stored.empty() ? Presence::IfStored : Presence::Always;
    };
    writeObject(out, a.stored, kAnnotationKeys, writeKnown, presence);
}

void writeAudio(std::string& out, const SongAudio& a) {
    const auto writeKnown = [&](std::string_view key) {
        if (key == "file")
            json::appendString(out, a.file);
        else if (key == "name")
            json::appendString(out, a.name);
        else
            json::appendInt(out, a.durationMs);
    };
    writeObject(out, a.stored, kAudioKeys, writeKnown, always);
}

void writeLineTimes(std::string& out, const LineTimes& times) {
    out.push_back('[');
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (i)
            out.push_back(',');
        if (times[i])
            json::appendInt(out, *times[i]);
        else
            out += "null";
    }
    out.push_back(']');
}

void writeLoop(std::string& out, const PracticeLoop& loop) {
    const auto writeKnown = [&](std::string_view key) {
        if (key == "startMs")
            json::appendInt(out, loop.startMs);
        else if (key == "endMs")
            json::appendInt(out, loop.endMs);
        else
            out += loop.countIn ? "true" : "false";
    };
    // A stored loop without a count-in keeps having none until it is switched on.
    const auto presence = [&](std::string_view k) {
        return k == "countIn" && !loop.countIn && !loop.stored.empty() ? Presence::IfStored
                                                                       : Presence::Always;
    };
    writeObject(out, loop.stored, kLoopKeys, writeKnown, presence);
}

void writePractice(std::string& out, const PracticeSettings& p) {
    const auto writeKnown = [&](std::string_view key) {
        if (key == "speedPercent")
            json::appendInt(out, p.speedPercent);
        else if (key == "semitones")
            json::appendInt(out, p.semitones);
        else
            writeLoop(out, *p.loop);
    };
    const auto presence = [&](std::string_view k) {
        return k != "loop" ? Presence::Always : p.loop ? Presence::Set : Presence::Unset;
    };
    writeObject(out, p.stored, kPracticeKeys, writeKnown, presence);
}

void writeTake(std::string& out, const SongTake& t) {
    const auto writeKnown = [&](std::string_view key) {
        if (key == "file")
            json::appendString(out, t.file);
        else if (key == "startMs")
            json::appendInt(out, t.startMs);
        else if (key == "durationMs")
            json::appendInt(out, t.durationMs);
        else if (key == "recordedAt")
            json::appendInt(out, t.recordedAt);
        else if (key == "latencyMs")
            json::appendInt(out, t.latencyMs);
        else if (key == "speedPercent")
            json::appendInt(out, t.speedPercent);
        else
            json::appendInt(out, t.semitones);
    };
    const auto presence = [&](std::string_view k) {
        return takeHolds(t, k) ? Presence::Always : Presence::IfStored;
    };
    writeObject(out, t.stored, kTakeKeys, writeKnown, presence);
}

void writeTakes(std::string& out, const std::vector<SongTake>& takes, const std::vector<UnreadTake>& unread) {
    out.push_back('[');
    bool first = true;
    const auto comma = [&] {
        if (!first)
            out.push_back(',');
        first = false;
    };
    std::size_t u = 0;
    for (std::size_t i = 0; i <= takes.size(); ++i) {
        for (; u < unread.size() && unread[u].after <= i; ++u) {
            comma();
            out += unread[u].json;
        }
        if (i < takes.size()) {
            comma();
            writeTake(out, takes[i]);
        }
    }
    for (; u < unread.size(); ++u) { // anchored past the end: kept all the same
        comma();
        out += unread[u].json;
    }
    out.push_back(']');
}

void writeSong(std::string& out, const Song& s) {
    const auto writeKnown = [&](std::string_view key) {
        if (key == "id") {
            json::appendString(out, s.id);
        } else if (key == "name") {
            json::appendString(out, s.name);
        } else if (key == "lyrics") {
            json::appendString(out, s.lyrics);
        } else if (key == "annotations") {
            out.push_back('[');
            for (std::size_t i = 0; i < s.annotations.size(); ++i) {
                if (i)
                    out.push_back(',');
                writeAnnotation(out, s.annotations[i]);
            }
            out.push_back(']');
        } else if (key == "isFavorite") {
            out += s.isFavorite ? "true" : "false";
        } else if (key == "isPinned") {
            out += s.isPinned ? "true" : "false";
        } else if (key == "createdAt") {
            json::appendInt(out, s.createdAt);
        } else if (key == "updatedAt") {
            json::appendInt(out, s.updatedAt);
        } else if (key == "audio") {
            writeAudio(out, *s.audio);
        } else if (key == "lineTimes") {
            writeLineTimes(out, s.lineTimes);
        } else if (key == "takes") {
            writeTakes(out, s.takes, s.unreadTakes);
        } else {
            writePractice(out, *s.practice);
        }
    };
    const auto presence = [&](std::string_view k) {
        if (k == "audio" || k == "lineTimes" || k == "practice" || k == "takes")
            return holdsOptional(s, k) ? Presence::Set : Presence::Unset;
        // A stored song that had no flag keeps having none until the flag is switched on.
        if (!s.stored.empty() && ((k == "isFavorite" && !s.isFavorite) || (k == "isPinned" && !s.isPinned)))
            return Presence::IfStored;
        return Presence::Always;
    };
    writeObject(out, s.stored, kSongKeys, writeKnown, presence);
}

std::size_t estimateSize(const Song& s) {
    std::size_t n = 200 + s.name.size() + s.lyrics.size() * 11 / 10;
    for (const auto& a : s.annotations)
        n += 60 + a.id.size() + a.text.size() + a.keys.size() * 10;
    n += s.lineTimes.size() * 9;
    if (s.audio)
        n += 120 + s.audio->name.size();
    if (s.practice)
        n += 100;
    n += s.takes.size() * 140;
    for (const auto& u : s.unreadTakes)
        n += u.json.size() + 1;
    return n;
}

} // namespace

LoadResult loadLibrary(const std::optional<std::string>& stored, const Song& sampleSong, const Clock& clock) {
    if (!stored || stored->empty())
        return sample(sampleSong, false);
    if (!nestingWithin(*stored, kMaxNesting))
        return sample(sampleSong, true);
    std::optional<ojson> read = json::readTree(*stored);
    if (!read)
        return sample(sampleSong, true);
    const ojson& doc = *read;
    if (!doc.is_object())
        return sample(sampleSong, true);
    const auto songs = doc.find("songs");
    if (songs == doc.end() || !songs->is_array() || songs->empty())
        return sample(sampleSong, true);

    Loader loader(clock, clock.nowMs());
    LoadResult result;
    try {
        std::size_t n = 0;
        for (const auto& item : *songs)
            if (auto song = loader.song(item, ++n))
                result.state.songs.push_back(std::move(*song));
    } catch (const StructureError&) {
        return sample(sampleSong, true);
    }
    if (result.state.songs.empty())
        return sample(sampleSong, true);
    const auto active = doc.find("activeSongId");
    if (active != doc.end() && active->is_string())
        result.state.activeSongId = active->get<std::string>();
    correctActiveSongId(result.state);
    result.preserveOriginal = loader.lossy;
    result.repairs = std::move(loader.notes);
    return result;
}

namespace {

// What rows [from, to) read as, numbered from from + 1 as the document numbers its songs.
struct RowsRead {
    std::vector<Song> songs;
    std::vector<std::string> notes;
    bool lossy = false;
    bool unreadable = false; // only the whole document can tell
};

RowsRead readRows(const std::vector<std::string_view>& rows, std::size_t from, std::size_t to,
                  const Clock& clock, std::int64_t now) {
    RowsRead out;
    Loader loader(clock, now);
    try {
        for (std::size_t i = from; i < to; ++i) {
            // Inside the document a song stands two levels deep (the document, its "songs").
            if (!nestingWithin(rows[i], kMaxNesting - 2)) {
                out.unreadable = true;
                return out;
            }
            const std::optional<ojson> item = json::readTree(rows[i]);
            if (!item) {
                out.unreadable = true;
                return out;
            }
            if (auto song = loader.song(*item, i + 1))
                out.songs.push_back(std::move(*song));
        }
    } catch (const StructureError&) {
        out.unreadable = true;
    }
    out.lossy = loader.lossy;
    out.notes = std::move(loader.notes);
    return out;
}

// Below this much text one thread reads the rows sooner than two can start.
constexpr std::size_t kBytesForTwoThreads = 4 << 20;

} // namespace

std::optional<LoadResult> loadLibraryRows(const std::vector<std::string_view>& rows,
                                          std::string_view activeSongId, const Clock& clock) {
    if (rows.empty())
        return std::nullopt;
    const std::int64_t now = clock.nowMs();
    std::size_t bytes = 0;
    for (const std::string_view row : rows)
        bytes += row.size();
    std::optional<RowsRead> read;
    if (bytes >= kBytesForTwoThreads && rows.size() >= 2) {
        // Two halves at once. Their loaders make nothing of their own (a clock of their own, never
        // asked for an id unless a row needs a repair); a library that needs repairs is read
        // again in one go, so that they are made in the document's order.
        const Clock still = Clock::fixed(now);
        const std::size_t half = rows.size() / 2;
        RowsRead second;
        std::thread other([&] { second = readRows(rows, half, rows.size(), still, now); });
        RowsRead first = readRows(rows, 0, half, still, now);
        other.join();
        if (first.unreadable || second.unreadable)
            return std::nullopt;
        if (!first.lossy && !second.lossy) {
            first.songs.insert(first.songs.end(), std::make_move_iterator(second.songs.begin()),
                               std::make_move_iterator(second.songs.end()));
            read = std::move(first);
        }
    }
    if (!read)
        read = readRows(rows, 0, rows.size(), clock, now);
    if (read->unreadable || read->songs.empty())
        return std::nullopt;
    LoadResult result;
    for (Song& song : read->songs)
        result.state.songs.push_back(std::move(song));
    // Read back as the document's tail would be: the same text, whatever bytes it holds.
    const std::optional<ojson> tail = json::readTree("{\"activeSongId\":" + [&] {
        std::string quoted;
        json::appendString(quoted, activeSongId);
        return quoted;
    }() + "}");
    if (!tail)
        return std::nullopt;
    const auto active = tail->find("activeSongId");
    if (active != tail->end() && active->is_string())
        result.state.activeSongId = active->get<std::string>();
    correctActiveSongId(result.state);
    result.preserveOriginal = read->lossy;
    result.repairs = std::move(read->notes);
    return result;
}

bool nestingWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::string serializeSong(const Song& song) {
    std::string out;
    out.reserve(estimateSize(song));
    writeSong(out, song);
    return out;
}

std::string serializeTake(const SongTake& take) {
    std::string out;
    writeTake(out, take);
    return out;
}

std::optional<SongTake> readTake(std::string_view text) {
    if (!nestingWithin(text, kMaxNesting))
        return std::nullopt;
    const std::optional<ojson> tree = json::readTree(text);
    return tree ? takeOf(*tree) : std::nullopt;
}

std::string documentHead() {
    return "{\"songs\":[";
}

std::string documentTail(std::string_view activeSongId) {
    std::string out = "],\"activeSongId\":";
    json::appendString(out, activeSongId);
    out.push_back('}');
    return out;
}

std::string serializeLibrary(const LibraryState& state) {
    std::size_t size = 64;
    for (const Song& s : state.songs)
        size += estimateSize(s);
    std::string out = documentHead();
    out.reserve(size);
    for (std::size_t i = 0; i < state.songs.size(); ++i) {
        if (i)
            out.push_back(',');
        writeSong(out, state.songs[i]);
    }
    out += documentTail(state.activeSongId);
    return out;
}

} // namespace cantiva
