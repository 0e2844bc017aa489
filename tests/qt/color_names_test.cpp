// Colour names of the setting options, as QColor resolves them: X11 and SVG names in
// any case and spacing; nothing for "#" forms (the core reads those), unknown names or
// a colour that is not opaque.
#include <gtest/gtest.h>

#include "platform/qt/ColorNames.h"

namespace sq::qt {
namespace {

TEST(QtColorByName, ResolvesOpaqueNamesOnly) {
  const struct {
    const char* name;
    std::optional<std::uint32_t> rgb;
  } cases[] = {
      {"navy", 0x000080u},
      {"White", 0xFFFFFFu},
      {"DarkSlateGray", 0x2F4F4Fu},
      {"dark slate gray", 0x2F4F4Fu},
      {"lime", 0x00FF00u},
      {"transparent", std::nullopt},
      {"#FF0000", std::nullopt},
      {"#f00", std::nullopt},
      {"", std::nullopt},
      {"mauve-ish", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QtColorByName(c.name), c.rgb);
  }
}

}  // namespace
}  // namespace sq::qt
