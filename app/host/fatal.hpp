// Fatal start-up errors: a text on stderr and exit status 101, never a crash or an abort.
#pragma once

#include <QString>

namespace cantiva {

[[noreturn]] void fatalExit(const QString& text);
// Routes Qt's fatal messages (e.g. no display to connect to) to fatalExit.
void installFatalMessageHandler();

} // namespace cantiva
