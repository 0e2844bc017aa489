// What `starquill --help` prints: the modes, xscreensaver's switches and the settings.
#pragma once

#include <string>

namespace sq::qt {

std::string UsageText();

}  // namespace sq::qt
