// Reading the command line of the Linux shell.
#include "launcher/LaunchRequest.h"

namespace sq {

namespace {

// Turns the arguments into a LaunchRequest by one of two grammars, chosen by the first argument
// alone. The xscreensaver form scans the whole list for its options, while the other form goes
// through DispatchCommandLine and ReadHandle.
bool IsRootOption(std::string_view a) { return a == "-root" || a == "--root"; }
bool IsWindowIdOption(std::string_view a) { return a == "-window-id" || a == "--window-id"; }

}  // namespace

std::uint32_t ReadWindowId(std::string_view text) {
  int base = 10;
  // A bare "0x" stays in base 10 and is then refused at the 'x'.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return 0;
  std::uint64_t value = 0;
  for (char c : text) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) return 0;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    // Checking after each digit also keeps the 64-bit sum from overflowing on long input. "0x1F"
    // gives 1, then 1 * 16 + 15 = 31.
    if (value > 0xFFFFFFFFu) return 0;
  }
  return static_cast<std::uint32_t>(value);
}

LaunchRequest ReadLaunchRequest(const std::vector<std::string>& arguments,
                                std::optional<std::string_view> xscreensaverWindow) {
  LaunchRequest request;
  const std::string_view first = arguments.empty() ? std::string_view() : std::string_view(arguments[0]);

  if (IsRootOption(first) || IsWindowIdOption(first)) {
    request.mode = RunMode::Preview;
    bool root = false, windowGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      if (IsRootOption(arguments[i])) {
        root = true;
      } else if (IsWindowIdOption(arguments[i])) {
        windowGiven = true;
        // Advancing i here keeps the ID from being read as an option. If the option is repeated,
        // the last one counts.
        request.window = i + 1 < arguments.size() ? ReadWindowId(arguments[++i]) : 0;
      }
    }
    if (!windowGiven && root) {
      request.window = xscreensaverWindow ? ReadWindowId(*xscreensaverWindow) : 0;
      // A variable that is unset, unreadable or zero falls back to the root window. An unreadable
      // ID given by option does not, as windowGiven is then set.
      request.rootWindow = request.window == 0;
    }
    return request;
  }

  request.mode = DispatchCommandLine(first);
  if (request.mode == RunMode::Preview) {
    // The handle is a 32-bit pattern; X11 ids are unsigned.
    const std::int64_t handle = arguments.size() > 1 ? ReadHandle(arguments[1]) : 0;
    // The cast keeps the low 32 bits, so a handle written as -1 becomes 4294967295.
    request.window = static_cast<std::uint32_t>(handle);
  }
  return request;
}

}  // namespace sq
