// A TDFont's style bits on a QFont, for the text renderer and the font dialog alike.
#pragma once

#include <QFont>

#include <cstdint>

#include "settings/Options.h"

namespace sq::qt {

inline void ApplyFontStyle(QFont& font, std::uint8_t style) {
  font.setBold((style & FontStyle::kBold) != 0);
  font.setItalic((style & FontStyle::kItalic) != 0);
  font.setUnderline((style & FontStyle::kUnderline) != 0);
  font.setStrikeOut((style & FontStyle::kStrikeOut) != 0);
}

}  // namespace sq::qt
