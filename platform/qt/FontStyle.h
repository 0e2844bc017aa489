// A TDFont's style bits on a QFont, for the text renderer and the font dialog alike.
#pragma once

#include <QFont>

#include <cstdint>

#include "settings/Options.h"

namespace sq::qt {

inline void ApplyFontStyle(QFont& font, std::uint8_t style) {
  font.setBold((style & fsBold) != 0);
  font.setItalic((style & fsItalic) != 0);
  font.setUnderline((style & fsUnderline) != 0);
  font.setStrikeOut((style & fsStrikeOut) != 0);
}

}  // namespace sq::qt
