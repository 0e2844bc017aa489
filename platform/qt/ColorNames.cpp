// Colour names through QColor.
#include "platform/qt/ColorNames.h"

#include <QColor>
#include <QString>

#include "platform/qtbase/Utf.h"

namespace sq::qt {

std::optional<std::uint32_t> QtColorByName(std::string_view name) {
  // Only names: "#..." forms are the core's to read.
  if (name.empty() || name.front() == '#') return std::nullopt;
  const QColor color = QColor::fromString(FromUtf8(name));
  if (!color.isValid() || color.alpha() != 255) return std::nullopt;
  return static_cast<std::uint32_t>(color.rgb()) & 0xFFFFFFu;
}

}  // namespace sq::qt
