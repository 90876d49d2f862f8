// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/eventually.hpp"

#include <QElapsedTimer>
#include <QTest>

// Polls a condition while Qt events keep running and turns the outcome into a GoogleTest result;
// strings in failure messages are printed in quotes.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace cantiva::testing {

::testing::AssertionResult eventually(const std::function<bool()>& holds, const char* condition,
                                      int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    // A condition that already holds succeeds at once; the timer only feeds the failure message.
    if (QTest::qWaitFor(holds, timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "still false after " << waited.elapsed() << " ms: " << condition;
}

} // namespace cantiva::testing
