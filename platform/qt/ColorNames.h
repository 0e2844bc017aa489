// Colour names for the setting options: the X11 and SVG names QColor knows.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sq::qt {

// The opaque colour called `name` as 0x00RRGGBB; nothing for an unknown name or one
// that is not opaque ("transparent").
std::optional<std::uint32_t> QtColorByName(std::string_view name);

}  // namespace sq::qt
