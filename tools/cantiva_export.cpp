// cantiva-export: writes the poster of a song of the library as a PNG file (or prints its geometry
// as JSON), with the app's own layout and painter. Reads the library; never writes it.
#include <QGuiApplication>
#include <QString>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/host/app_fonts.hpp"
#include "app/poster/poster_fonts.hpp"
#include "app/poster/poster_renderer.hpp"
#include "cantiva_version.hpp"
#include "core/host/save_png.hpp"
#include "core/library/library_document.hpp"
#include "core/library/library_ops.hpp"
#include "core/poster/poster_geometry.hpp"
#include "core/store/data_folder.hpp"
#include "core/store/store_schema.hpp"

namespace {

using namespace cantiva;

constexpr const char* kUsage = R"(usage: cantiva-export [options]

Writes the poster of a song of the Cantiva library as a PNG picture (3 image pixels per
poster pixel, at most 16384 pixels on the longer side).

  --library FILE.json  read the library document from FILE.json instead of the app's store
  --song NAME          the song named NAME (default: the active song)
  --all                every song of the library
  --out FILE           write the picture to FILE (one song only)
  --out-dir DIR        write into DIR, each file named after its song (default: .)
  --layout             print the poster geometry as JSON instead of writing pictures
  -v, --version        print the version
  -h, --help           show this text
)";

struct Options {
    std::optional<std::string> library, song, out, outDir;
    bool all = false, layout = false;
};

int usageError(const std::string& message) {
    std::cerr << "cantiva-export: " << message << "\n\n" << kUsage;
    return 2;
}

std::optional<LibraryState> loadState(const Options& o) {
    const Clock clock = Clock::system();
    std::optional<std::string> text;
    if (o.library) {
        std::ifstream in(*o.library, std::ios::binary);
        if (!in) {
            std::cerr << "cantiva-export: cannot read " << *o.library << "\n";
            return std::nullopt;
        }
        std::ostringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
    } else {
        std::string error;
        const auto stored = readStoreFile(defaultLibraryFile(), error);
        if (!stored) {
            std::cerr << "cantiva-export: cannot read the library store " << defaultLibraryFile().string()
                      << ": " << error << "\n";
            return std::nullopt;
        }
        text = stored->document();
    }
    return loadLibrary(text, makeSampleSong(clock), clock).state;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&](std::optional<std::string>& slot) {
            if (i + 1 >= args.size() || args[i + 1].empty())
                return false;
            slot = args[++i];
            return true;
        };
        if (a == "-h" || a == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (a == "-v" || a == "--version") {
            std::cout << "cantiva-export " << kVersion << "\n";
            return 0;
        } else if (a == "--all") {
            o.all = true;
        } else if (a == "--layout") {
            o.layout = true;
        } else if (a == "--library" || a == "--song" || a == "--out" || a == "--out-dir") {
            auto& slot = a == "--library" ? o.library
                         : a == "--song"  ? o.song
                         : a == "--out"   ? o.out
                                          : o.outDir;
            if (!value(slot))
                return usageError(a + " needs a value");
        } else {
            return usageError("unknown argument " + a);
        }
    }
    if (o.all && o.song)
        return usageError("--song and --all exclude each other");
    if (o.out && o.outDir)
        return usageError("--out and --out-dir exclude each other");
    if (o.out && o.all)
        return usageError("--out names one file; use --out-dir with --all");
    if (o.layout && (o.out || o.outDir))
        return usageError("--layout prints to the standard output; it takes no --out or --out-dir");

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
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const Song* s : songs) {
            nlohmann::ordered_json item{{"song", s->name}};
            item.update(poster::layoutToJson(layoutPosterWithFonts(*s)));
            out.push_back(std::move(item));
        }
        std::cout << (o.all ? out : out.front()).dump(2) << "\n";
        return 0;
    }

    const PosterFonts fonts = PosterFonts::resolve();
    int status = 0;
    std::set<std::string> taken; // file names given out by this run
    for (const Song* s : songs) {
        std::filesystem::path target;
        if (o.out) {
            target = *o.out;
        } else {
            // Two songs of one name must not write one file: the later ones get " (2)", " (3)", …
            const std::string name = poster::posterFileName(s->name);
            std::string unique = name;
            for (int n = 2; !taken.insert(unique).second; ++n)
                unique = name.substr(0, name.size() - 4) + " (" + std::to_string(n) + ").png";
            target = std::filesystem::path(o.outDir.value_or(".")) / std::filesystem::path(unique);
        }
        const PosterPng png = renderPosterPng(layoutPosterWithFonts(*s), fonts);
        if (png.bytes.empty()) {
            std::cerr << "cantiva-export: " << s->name << ": " << png.error.toStdString() << "\n";
            status = 1;
            continue;
        }
        if (const auto error = save_png_base64(target.string(), pngDataUrl(png.bytes))) {
            std::cerr << "cantiva-export: " << target.string() << ": " << *error << "\n";
            status = 1;
            continue;
        }
        std::cout << target.string() << " (" << png.width << " x " << png.height << ")\n";
    }
    return status;
}
