// The credits box that a mouse press with Shift held on the FPS check box shows.
#pragma once

#include <string_view>

namespace sq {

inline constexpr std::string_view kCreditsCaption = "情報";
inline constexpr std::string_view kCreditsText =
    "Starquill v1.0\r\nIllus.(Mirel):Pemberfox\r\nIllus.(Tovi):Tamsle\r\nProg.:Pemberfox";

}  // namespace sq
