// The offline render mode's command line, the same on every platform:
//   --render FILE --size WxH [--tick T] [--seed S] [--frames N] [--step MS]
// draws the Nth frame (default 1) of a run that starts at tick T and steps the clock by
// MS milliseconds (default 10) per frame, with the random generator seeded with S.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/CommandOptions.h"

namespace sq {

inline constexpr std::string_view kRenderSwitch = "--render";
inline constexpr std::int32_t kRenderMaxSide = 16384;

// The render mode's switches, each with a value, for the reading of setting options.
inline constexpr ModeSwitch kRenderSwitches[] = {{kRenderSwitch, true}, {"--size", true},   {"--tick", true},
                                                 {"--seed", true},      {"--frames", true}, {"--step", true}};

struct RenderCommand {
  std::string file;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint32_t tick = 0;
  std::uint32_t seed = 0;
  std::int32_t frames = 1;
  std::uint32_t step = 10;
};

// The message for arguments the render mode cannot read, the same on every build: the
// reason, then the usage line, which names the setting options where the build reads
// them. Two lines, no final newline.
std::string RenderArgumentsMessage(std::string_view reason, bool settingOptions);

// True when the arguments (after the program name) ask for the render mode.
bool IsRenderCommand(const std::vector<std::string>& arguments);

// Reads the render mode's arguments. On failure returns false and puts a message for
// the user in `error` (one line, no final newline).
bool ParseRenderCommand(const std::vector<std::string>& arguments, RenderCommand& out, std::string& error);

}  // namespace sq
