// Colour names through QColor.
#include "platform/qt/ColourNames.h"

#include <QColor>
#include <QString>

namespace sq {

std::optional<std::uint32_t> QtColourByName(std::string_view name) {
  // Only names: "#..." forms are the core's to read.
  if (name.empty() || name.front() == '#') return std::nullopt;
  const QColor colour = QColor::fromString(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  if (!colour.isValid() || colour.alpha() != 255) return std::nullopt;
  return static_cast<std::uint32_t>(colour.rgb()) & 0xFFFFFFu;
}

}  // namespace sq
