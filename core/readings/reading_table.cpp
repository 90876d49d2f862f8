#include "core/readings/reading_table.hpp"

#include <algorithm>

#include "core/readings/reading_data.hpp"

namespace cantiva {

namespace {

using namespace readings::data;

std::string_view syllable(std::uint16_t id) {
    return {kSyllablePool + kSyllableOffsets[id],
            std::size_t(kSyllableOffsets[id + 1] - kSyllableOffsets[id])};
}

std::vector<std::string_view> readingsOf(char32_t ch, bool mandarin) {
    const auto* end = kCodes + kCharCount;
    const auto* it = std::lower_bound(kCodes, end, std::uint32_t(ch));
    if (it == end || *it != ch)
        return {};
    const auto i = std::size_t(it - kCodes);
    const std::uint32_t split = kStarts[i] + kMandarinCounts[i];
    const std::uint32_t from = mandarin ? kStarts[i] : split;
    const std::uint32_t to = mandarin ? split : kStarts[i + 1];
    std::vector<std::string_view> out;
    out.reserve(to - from);
    for (auto k = from; k < to; ++k)
        out.push_back(syllable(kSyllableIds[k]));
    return out;
}

} // namespace

std::vector<std::string_view> mandarinReadings(char32_t ch) {
    return readingsOf(ch, true);
}

std::vector<std::string_view> cantoneseReadings(char32_t ch) {
    return readingsOf(ch, false);
}

} // namespace cantiva
