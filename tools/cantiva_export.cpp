// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// cantiva-export: writes the poster of a song of the library as a PNG file or a PDF (or prints its
// geometry as JSON), with the app's own layout and painter. Reads the library; never writes it.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cantiva_version.hpp"
#include "core/host/save_png.hpp"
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

constexpr const char* kUsage = R"(usage: cantiva-export [options]

Writes the poster of a song of the Cantiva library as a PNG picture (3 image pixels per
poster pixel, at most 16384 pixels on the longer side), or as a PDF of printable pages.

  --library FILE.json  read the library document from FILE.json instead of the app's store
                       (a library that cannot be read or holds no songs exports nothing)
  --song NAME          the song named NAME (default: the active song)
  --all                every song of the library
  --out FILE           write the picture to FILE (one song only)
  --out-dir DIR        write into DIR, each file named after its song (default: .)
  --pdf                write PDF pages instead of a picture (also when --out ends in ".pdf")
  --page-size SIZE     the PDF's paper: A4 or Letter (default: Letter where the locale uses
                       it, else A4)
  --layout             print the poster geometry as JSON instead of writing pictures
  -v, --version        print the version
  -h, --help           show this text
)";

struct Options {
    std::optional<std::string> library, song, out, outDir, pageSize;
    bool all = false, layout = false, help = false, version = false, pdf = false;
};

void usageError(const std::string& message) {
    std::cerr << "cantiva-export: " << message << "\n\n" << kUsage;
}

// The options, or nullopt after telling the mistake. Runs before the GUI application exists, so
// that --help and --version answer without a display.
std::optional<Options> parseArguments(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const QCommandLineOption help(QStringList{"h", "help"}), version(QStringList{"v", "version"}), all("all"),
        layout("layout"), pdf("pdf");
    const QCommandLineOption library("library", {}, "FILE"), song("song", {}, "NAME"), out("out", {}, "FILE"),
        outDir("out-dir", {}, "DIR"), pageSize("page-size", {}, "SIZE");
    const QCommandLineOption* const valued[] = {&library, &song, &out, &outDir, &pageSize};
    QCommandLineParser parser;
    parser.addOptions({help, version, all, layout, pdf, library, song, out, outDir, pageSize});
    const bool ok = parser.parse(args);

    Options o;
    o.help = parser.isSet(help);
    o.version = parser.isSet(version);
    if (o.help || o.version)
        return o;
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString name = parser.unknownOptionNames().constFirst();
        usageError("unknown argument " + std::string(name.size() == 1 ? "-" : "--") + name.toStdString());
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty()) {
        usageError("unknown argument " + parser.positionalArguments().constFirst().toStdString());
        return std::nullopt;
    }
    for (const QCommandLineOption* option : valued) {
        const std::string name = "--" + option->names().constFirst().toStdString();
        // A value option last on the line has no value; an empty value is none either.
        if ((!ok && args.size() > 1 && args.constLast().toStdString() == name) ||
            (parser.isSet(*option) && parser.value(*option).isEmpty())) {
            usageError(name + " needs a value");
            return std::nullopt;
        }
    }
    if (!ok) {
        std::string text = parser.errorText().toStdString(); // "Unexpected value after '--all'."
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        if (!text.empty())
            text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
        usageError(text);
        return std::nullopt;
    }
    const auto take = [&](const QCommandLineOption& option, std::optional<std::string>& slot) {
        if (parser.isSet(option))
            slot = parser.value(option).toStdString();
    };
    take(library, o.library);
    take(song, o.song);
    take(out, o.out);
    take(outDir, o.outDir);
    take(pageSize, o.pageSize);
    o.all = parser.isSet(all);
    o.layout = parser.isSet(layout);
    o.pdf =
        parser.isSet(pdf) || (o.out && QString::fromStdString(*o.out).endsWith(".pdf", Qt::CaseInsensitive));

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
    if (mistake) {
        usageError(mistake);
        return std::nullopt;
    }
    return o;
}

// The library to export from. When it cannot be read, or holds nothing usable, this says why and
// gives nothing: the built-in sample must never be exported as if it were the user's song.
std::optional<LibraryState> loadState(const Options& o) {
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
        buffer << in.rdbuf();
        text = buffer.str();
    } else {
        const std::filesystem::path file = defaultLibraryFile();
        source = file.string();
        std::error_code ec;
        if (!std::filesystem::exists(file, ec))
            return unreadable("no library store at " + source);
        std::string error;
        const auto stored = readStoreFile(file, error);
        if (!stored)
            return unreadable("cannot read the library store " + source + ": " + error);
        const auto document = stored->document();
        if (!document)
            return unreadable("no library is stored in " + source);
        text = *document;
    }
    if (text.empty())
        return unreadable(source + " is empty");
    LoadResult loaded = loadLibrary(text, makeSampleSong(clock), clock);
    if (loaded.usedSample)
        return unreadable(source + " holds no usable library document");
    return std::move(loaded.state);
}

// A file that was there before this run is replaced only with a word about it.
bool isExistingFile(const std::filesystem::path& target) {
    std::error_code ec;
    return std::filesystem::is_regular_file(target, ec);
}

const char* replacedNote(bool replaced) {
    return replaced ? "，替换了原有的文件" : "";
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> parsed = parseArguments(argc, argv);
    if (!parsed)
        return 2;
    const Options& o = *parsed;
    if (o.help) {
        std::cout << kUsage;
        return 0;
    }
    if (o.version) {
        std::cout << "cantiva-export " << kVersion << "\n";
        return 0;
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    applyApplicationFont();

    const std::optional<LibraryState> state = loadState(o);
    if (!state)
        return 1;

    std::vector<const Song*> songs;
    if (o.all) {
        for (const Song& s : state->songs)
            songs.push_back(&s);
    } else if (o.song) {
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

    if (o.layout) {
        json::Value out = json::Value::array();
        for (const Song* s : songs) {
            json::Value item = json::Value::object();
            item.set("song", s->name).merge(poster::layoutToJson(layoutPosterWithFonts(*s)));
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
    const QPageSize paper =
        o.pageSize ? *paperSizeNamed(QString::fromStdString(*o.pageSize)) : defaultPaperSize();
    int status = 0;
    std::set<std::string> taken; // file names given out by this run
    for (const Song* s : songs) {
        std::filesystem::path target;
        // Files named after songs stay in their folder: a link there is refused, never followed.
        const LinkPolicy links = o.out ? LinkPolicy::Follow : LinkPolicy::Refuse;
        if (o.out) {
            target = *o.out;
        } else {
            // Two songs of one name must not write one file: the later ones get " (2)", " (3)", …
            const std::string png = poster::posterFileName(s->name);
            const std::string stem = png.substr(0, png.size() - 4), suffix = o.pdf ? ".pdf" : ".png";
            std::string unique = stem + suffix;
            for (int n = 2; !taken.insert(unique).second; ++n)
                unique = stem + " (" + std::to_string(n) + ")" + suffix;
            target = std::filesystem::path(o.outDir.value_or(".")) / std::filesystem::path(unique);
        }
        if (o.pdf) {
            const PosterPdf pdf =
                renderPosterPdf(layoutPosterWithFonts(*s), fonts, paper, QString::fromStdString(s->name));
            const bool replacing = isExistingFile(target);
            const auto cause = pdf.bytes.isEmpty()
                                   ? std::optional(pdf.error)
                                   : savePdfFile(QString::fromStdString(target.string()), pdf.bytes, links);
            if (cause) {
                std::cerr << "cantiva-export: " << target.string() << ": 导出失败：" << cause->toStdString()
                          << "\n";
                status = 1;
                continue;
            }
            std::cout << target.string() << " (" << paper.key().toStdString() << ", " << pdf.pageCount
                      << (pdf.pageCount == 1 ? " page" : " pages") << replacedNote(replacing) << ")\n";
            continue;
        }
        // Only this thread has the fonts loaded (by the layout): the others only compress.
        const PosterPng png = renderPosterPng(layoutPosterWithFonts(*s), fonts, 0, BandPainters::ThisThread);
        if (png.bytes.empty()) {
            std::cerr << "cantiva-export: " << text::terminalEscaped(s->name) << ": "
                      << png.error.toStdString() << "\n";
            status = 1;
            continue;
        }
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
