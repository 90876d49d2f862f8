// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An annotation's type as the operations take it. The record keeps the stored name as read, so a
// type this program does not know survives byte for byte; these helpers name and read it.
#pragma once

#include <optional>
#include <string_view>

#include "core/library/song_record.hpp"

namespace cantiva {

enum class AnnotationType { Mark, Note };

// The stored name: "mark" or "note".
std::string_view annotationTypeName(AnnotationType type);
// The type of a stored annotation; none for a type this program does not know.
std::optional<AnnotationType> annotationTypeOf(const Annotation& annotation);

} // namespace cantiva
