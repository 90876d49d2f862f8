#include "app/host/command_line.hpp"

#include <string_view>

#include "cantiva_version.hpp"

namespace cantiva {

namespace {

constexpr const char* kUsage = R"(usage: cantiva [Qt options]

Cantiva keeps a library of songs, annotates their lyrics with marks above and notes below the
characters, and exports the annotated lyrics as a PNG poster. The library is kept in
$XDG_DATA_HOME/com.orrelby.cantiva/library.db (default ~/.local/share/com.orrelby.cantiva/).
Posters can also be written without a window by cantiva-export.

  -v, --version  print the version
  -h, --help     show this text
)";

} // namespace

std::optional<int> answerCommandLine(int argc, const char* const* argv, std::ostream& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "-v" || a == "--version") {
            out << "cantiva " << kVersion << "\n";
            return 0;
        }
        if (a == "-h" || a == "--help") {
            out << kUsage;
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace cantiva
