#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cantiva developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Qt Test's check macros report to a Qt Test run only. The tests run under GoogleTest, where a false
# one ends the test early without a failure, so none may be used under tests/: the GoogleTest checks
# and the waits of tests/app/support/eventually.hpp take their place. Run as a test of its own.
set -euo pipefail
cd "$(dirname "$0")/.."

pattern='\bQ(VERIFY|COMPARE|TRY_[A-Z_]+|FAIL|SKIP|EXPECT_FAIL|WARN)\b|\bQTest::q(Verify|Compare)\b'
if found=$(grep -rnE "$pattern" tests); then
  echo "check-test-checks: Qt Test checks under tests/ never fail under GoogleTest:" >&2
  echo "$found" >&2
  echo "Use EXPECT_*/ASSERT_*, or ASSERT_EVENTUALLY* from tests/app/support/eventually.hpp." >&2
  exit 1
fi
