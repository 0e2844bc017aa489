// The idle watcher's settings file in its own environment:
// ${XDG_CONFIG_HOME:-$HOME/.config}/starquill/idle.conf (see launcher/IdleConf.h).
#pragma once

#include <optional>
#include <string>

namespace sq::idle {

// The delay in seconds the file sets; nothing, with why in `problem` (one line without
// "starquill: "), when it is missing, unreadable or sets no good delay.
std::optional<int> ReadIdleConfFile(std::string& problem);

}  // namespace sq::idle
