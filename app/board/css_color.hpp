// Colours are written "#rrggbb" or "#rrggbbaa" (opacity last); QColor reads 8 digits as
// #aarrggbb, so every such colour goes through this one helper.
#pragma once

#include <QColor>
#include <string_view>

namespace cantiva {

QColor cssColor(std::string_view hex);

} // namespace cantiva
