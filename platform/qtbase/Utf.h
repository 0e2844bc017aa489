// Text conversion at the edge of Qt: the core speaks UTF-8, Qt QString. Embedded zeros
// are carried over; text that is not well formed turns into U+FFFD.
#pragma once

#include <QString>

#include <string_view>

namespace sq::qt {

inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace sq::qt
