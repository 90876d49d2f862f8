// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/library/annotation_type.hpp"

namespace cantiva {

std::string_view annotationTypeName(AnnotationType type) {
    return type == AnnotationType::Mark ? "mark" : "note";
}

std::optional<AnnotationType> annotationTypeOf(const Annotation& annotation) {
    // A new type must be added to this list and to annotationTypeName, which gives "note" for
    // whatever is not Mark; otherwise its stored name is not recognized.
    for (auto type : {AnnotationType::Mark, AnnotationType::Note})
        if (annotation.type == annotationTypeName(type))
            return type;
    return std::nullopt;
}

} // namespace cantiva
