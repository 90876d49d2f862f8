// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// cantiva-export: writes the poster of a song of the library as a PNG file or a PDF (or prints its
// geometry as JSON), with the app's own layout and painter. Reads the library; never writes it.
#include <QGuiApplication>
#include <QString>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cantiva_version.hpp"
#include "core/command_line/argument_parser.hpp"
#include "core/commands/save_png.hpp"
#include "core/library/json_value.hpp"
#include "core/library/library_document.hpp"
#include "core/library/library_ops.hpp"
#include "core/poster/poster_geometry.hpp"
#include "core/store/data_folder.hpp"
#include "core/store/store_schema.hpp"
#include "core/text/terminal_escape.hpp"
#include "render/font_stacks.hpp"
#include "render/poster_fonts.hpp"
#include "render/poster_paper.hpp"
#include "render/poster_renderer.hpp"

namespace {

using namespace cantiva;

// Turns songs of a library document into PNG files, PDF files or a JSON listing of their layout.
// The arguments are parsed and checked first, then the Qt application and its font are set up, and
// only then is the library loaded. The chosen songs are held as pointers into that loaded state,
// which therefore has to outlive the export loop. A library that cannot be loaded ends the run,
// while a song that fails to render or save only sets the exit status, and the loop goes on with
// the next.
cli::Program program() {
    return {
        .name = "cantiva-export",
        .version = kVersion,
        .synopsis = "[options]",
        .about = "Writes the poster of a song of the Cantiva library as a PNG picture (3 image pixels per\n"
                 "poster pixel, at most 16384 pixels on the longer side), or as a PDF of printable pages.",
        .options =
            {
                {{"--library"},
                 "FILE.json",
                 "read the library document from FILE.json instead of the app's store\n"
                 "(a library that cannot be read or holds no songs exports nothing)"},
                {{"--song"}, "NAME", "the song named NAME (default: the active song)"},
                {{"--all"}, "", "every song of the library"},
                {{"--out"}, "FILE", "write the picture to FILE (one song only)"},
                {{"--out-dir"}, "DIR", "write into DIR, each file named after its song (default: .)"},
                {{"--pdf"}, "", "write PDF pages instead of a picture (also when --out ends in \".pdf\")"},
                {{"--page-size"},
                 "SIZE",
                 "the PDF's paper: A4 or Letter (default: Letter where the locale uses\n"
                 "it, else A4)"},
                {{"--layout"}, "", "print the poster geometry as JSON instead of writing pictures"},
            },
    };
}

// The optionals stay empty for options that were not given, which lets the checks tell a missing
// --out-dir from an explicit "." even though both write to the same folder.
struct Options {
    std::optional<std::string> library, song, out, outDir, pageSize;
    bool all = false, layout = false, pdf = false;
};

// The case is ignored, so "Poster.PDF" selects a PDF too.
bool endsWithPdf(const std::string& name) {
    return QString::fromStdString(name).endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}

// The options, or the exit status after the usage, the version or a mistake. Runs before the GUI
// application exists, so that --help and --version answer without a display.
std::variant<Options, int> parseArguments(int argc, char** argv) {
    const cli::ArgumentParser parser(program());
    const cli::Parsed parsed = parser.parse(argc, argv, std::cout, std::cerr);
    if (parsed.exitStatus)
        return *parsed.exitStatus;
    const cli::Arguments& args = parsed.arguments;
    Options o;
    o.library = args.value("--library");
    o.song = args.value("--song");
    o.out = args.value("--out");
    o.outDir = args.value("--out-dir");
    o.pageSize = args.value("--page-size");
    o.all = args.has("--all");
    o.layout = args.has("--layout");
    // Derived before the checks below, so --page-size is accepted with --out x.pdf even without
    // --pdf.
    o.pdf = args.has("--pdf") || (o.out && endsWithPdf(*o.out));

    // The first condition that holds decides the message, so one mistake is reported per run. For
    // example, --layout with --out x.pdf also sets pdf, but it is answered by the --out message,
    // which comes earlier.
    const char* mistake = o.all && o.song     ? "--song and --all exclude each other"
                          : o.out && o.outDir ? "--out and --out-dir exclude each other"
                          : o.out && o.all    ? "--out names one file; use --out-dir with --all"
                          : o.layout && (o.out || o.outDir)
                              ? "--layout prints to the standard output; it takes no --out or --out-dir"
                          : o.layout && o.pdf    ? "--layout and --pdf exclude each other"
                          : o.pageSize && !o.pdf ? "--page-size sets the paper of a PDF; add --pdf"
                          : o.pageSize && !paperSizeNamed(QString::fromStdString(*o.pageSize))
                              ? "--page-size takes A4 or Letter"
                              : nullptr;
    if (mistake)
        return parser.mistake(std::cerr, mistake);
    return o;
}

// The library to export from. When it cannot be read, or holds nothing usable, this says why and
// gives nothing: the built-in sample must never be exported as if it were the user's song.
std::optional<LibraryState> loadState(const Options& o) {
    // Gives back nullopt itself, so that one return statement both prints the cause and ends the
    // load.
    const auto unreadable = [](const std::string& cause) {
        std::cerr << "无法读取歌曲库：" << cause << "\n";
        return std::nullopt;
    };
    const Clock clock = Clock::system();
    std::string source, text;
    if (o.library) {
        source = *o.library;
        std::ifstream in(source, std::ios::binary);
        if (!in)
            return unreadable("cannot read " + source);
        std::ostringstream buffer;
        // An empty file inserts nothing and leaves text empty, which the check after both branches
        // reports.
        buffer << in.rdbuf();
        text = buffer.str();
    } else {
        const std::filesystem::path file = defaultLibraryFile();
        source = file.string();
        // With an error code the query does not throw; a path that cannot be examined is reported
        // like a missing store.
        std::error_code ec;
        if (!std::filesystem::exists(file, ec))
            return unreadable("no library store at " + source);
        std::string error;
        const auto stored = readStoreFile(file, error);
        if (!stored)
            return unreadable("cannot read the library store " + source + ": " + error);
        // A store can be readable and still hold no document, hence a second check with its own
        // message.
        const auto document = stored->document();
        if (!document)
            return unreadable("no library is stored in " + source);
        text = *document;
    }
    if (text.empty())
        return unreadable(source + " is empty");
    // loadLibrary needs a sample song to fall back on; usedSample tells that it did, and the
    // result is then refused.
    LoadResult loaded = loadLibrary(text, makeSampleSong(clock), clock);
    if (loaded.usedSample)
        return unreadable(source + " holds no usable library document");
    // The state is a member of a local, which a plain return would copy, with all its songs; the
    // move avoids that.
    return std::move(loaded.state);
}

// A file that was there before this run is replaced only with a word about it.
bool isExistingFile(const std::filesystem::path& target) {
    // A query that fails counts as no existing file and does not throw. A link to a regular file
    // counts as one, because the query follows links.
    std::error_code ec;
    return std::filesystem::is_regular_file(target, ec);
}

// Begins with a comma because it is appended inside the parentheses of the line that reports a
// written file.
const char* replacedNote(bool replaced) {
    return replaced ? "，替换了原有的文件" : "";
}

} // namespace

// Returns 0 when everything asked for was written or printed, 1 when the library, the song or any
// single export failed, and otherwise the status the argument parser gave.
int main(int argc, char** argv) {
    const std::variant<Options, int> parsed = parseArguments(argc, argv);
    if (const int* status = std::get_if<int>(&parsed))
        return *status;
    const Options& o = std::get<Options>(parsed);

    // Has to be set before the application object is built, since Qt picks its platform plugin
    // there. A value the user has set is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    applyApplicationFont();

    const std::optional<LibraryState> state = loadState(o);
    if (!state)
        return 1;

    // Pointers into state->songs, valid because state is const and lives until main returns.
    std::vector<const Song*> songs;
    if (o.all) {
        for (const Song& s : state->songs)
            songs.push_back(&s);
    } else if (o.song) {
        // Names are compared exactly, and the first of several songs with the same name is taken;
        // --all reaches the others.
        for (const Song& s : state->songs)
            if (s.name == *o.song) {
                songs.push_back(&s);
                break;
            }
        if (songs.empty()) {
            std::cerr << "cantiva-export: no song named \"" << *o.song << "\" in the library\n";
            return 1;
        }
    } else {
        songs.push_back(&activeSong(*state));
    }

    // Returns before the poster fonts and the paper are resolved, as the geometry needs neither
    // here.
    if (o.layout) {
        json::Value out = json::Value::array();
        for (const Song* s : songs) {
            json::Value item = json::Value::object();
            item.set("song", s->name).merge(poster::layoutToJson(layoutPosterWithFonts(*s)));
            // Without --all the output is the one object itself; with --all it is an array, even
            // when the library has a single song.
            if (!o.all) {
                out = std::move(item);
                break;
            }
            out.push(std::move(item));
        }
        std::cout << out.dump(2) << "\n";
        return 0;
    }

    const PosterFonts fonts = PosterFonts::resolve();
    // paperSizeNamed can be dereferenced because parseArguments has already refused a name it does
    // not know.
    const QPageSize paper =
        o.pageSize ? *paperSizeNamed(QString::fromStdString(*o.pageSize)) : defaultPaperSize();
    int status = 0;
    std::set<std::string> taken; // file names given out by this run
    for (const Song* s : songs) {
        std::filesystem::path target;
        // Files named after songs stay in their folder: a link there is refused, never followed.
        const LinkPolicy links = o.out ? LinkPolicy::Follow : LinkPolicy::Refuse;
        // The path given with --out is used as it stands: no extension is added and no number is
        // appended.
        if (o.out) {
            target = *o.out;
        } else {
            // Two songs of one name must not write one file: the later ones get " (2)", " (3)", …
            const std::string png = poster::posterFileName(s->name);
            // Cuts the four characters of ".png", so posterFileName has to end in that extension
            // for the stem to be right.
            const std::string stem = png.substr(0, png.size() - 4), suffix = o.pdf ? ".pdf" : ".png";
            std::string unique = stem + suffix;
            // insert reports false for a name already given out, so n rises until one is free.
            // Three songs named A become "A.png", "A (2).png" and "A (3).png"; files left by
            // earlier runs are not in the set and do not shift the numbers.
            for (int n = 2; !taken.insert(unique).second; ++n)
                unique = stem + " (" + std::to_string(n) + ")" + suffix;
            target = std::filesystem::path(o.outDir.value_or(".")) / std::filesystem::path(unique);
        }
        if (o.pdf) {
            const PosterPdf pdf =
                renderPosterPdf(layoutPosterWithFonts(*s), fonts, paper, QString::fromStdString(s->name));
            // Has to be asked before saving, because afterwards the file exists either way.
            const bool replacing = isExistingFile(target);
            // Empty bytes mean the rendering failed, and its error is used without trying to save.
            // Both kinds of failure thus reach the same message.
            const auto cause = pdf.bytes.isEmpty()
                                   ? std::optional(pdf.error)
                                   : savePdfFile(QString::fromStdString(target.string()), pdf.bytes, links);
            if (cause) {
                std::cerr << "cantiva-export: " << target.string() << ": 导出失败：" << cause->toStdString()
                          << "\n";
                // The failure is remembered and the remaining songs are still exported.
                status = 1;
                continue;
            }
            std::cout << target.string() << " (" << paper.key().toStdString() << ", " << pdf.pageCount
                      << (pdf.pageCount == 1 ? " page" : " pages") << replacedNote(replacing) << ")\n";
            continue;
        }
        // Only this thread has the fonts loaded (by the layout): the others only compress.
        const PosterPng png = renderPosterPng(layoutPosterWithFonts(*s), fonts, 0, BandPainters::ThisThread);
        // A failed rendering is reported under the song's name, escaped because a name can hold
        // control characters.
        if (png.bytes.empty()) {
            std::cerr << "cantiva-export: " << text::terminalEscaped(s->name) << ": "
                      << png.error.toStdString() << "\n";
            status = 1;
            continue;
        }
        // Looked up only after a successful rendering, and again before the save that would create
        // the file.
        const bool replacing = isExistingFile(target);
        if (const auto error = savePngBytes(target.string(), png.bytes, links)) {
            std::cerr << "cantiva-export: " << target.string() << ": " << *error << "\n";
            status = 1;
            continue;
        }
        std::cout << target.string() << " (" << png.width << " x " << png.height << replacedNote(replacing)
                  << ")\n";
    }
    return status;
}
