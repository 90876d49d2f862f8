// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/library/annotation_type.hpp"

using namespace cantiva;

// Only the two names this program writes are types it knows; anything else stays a stored name.
TEST(AnnotationType, ReadsOnlyTheNamesItWrites) {
    const struct {
        const char* stored;
        std::optional<AnnotationType> type;
    } cases[] = {
        {"mark", AnnotationType::Mark},
        {"note", AnnotationType::Note},
        {"Mark", std::nullopt},
        {"mark ", std::nullopt},
        {"", std::nullopt},
        {"weird", std::nullopt},
    };
    for (const auto& c : cases) {
        Annotation a;
        a.type = c.stored;
        EXPECT_EQ(annotationTypeOf(a), c.type) << c.stored;
    }
    for (auto type : {AnnotationType::Mark, AnnotationType::Note}) {
        Annotation a;
        a.type = annotationTypeName(type);
        EXPECT_EQ(annotationTypeOf(a), type);
    }
}
