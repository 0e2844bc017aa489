// The idle watcher's settings file, which `starquill-idle on SECONDS` writes and the
// systemd unit reads as an environment file: lines `STARQUILL_IDLE_SECONDS=N`. The
// watcher reads it again on SIGHUP to change its delay without a restart.
#pragma once

#include <optional>
#include <string_view>

namespace sq {

inline constexpr std::string_view kIdleConfKey = "STARQUILL_IDLE_SECONDS";

// The delay in seconds from the file's text: the last line that sets the key to a
// delay in range (IdleCommand's), with or without quotes around it; nothing when no
// line does. Other lines and bad values are passed over.
std::optional<int> ReadIdleConf(std::string_view text);

}  // namespace sq
