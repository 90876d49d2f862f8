// The arguments cantiva answers itself, before any window or display is needed: --version and
// --help. Everything else is left to Qt (which takes its own options such as -platform).
#pragma once

#include <optional>
#include <ostream>

namespace cantiva {

// Prints the version or the usage to `out` and returns the exit status when one of them is asked
// for; nullopt when the program should start.
std::optional<int> answerCommandLine(int argc, const char* const* argv, std::ostream& out);

} // namespace cantiva
