// The offline render mode's command line, the same on every platform:
//   --render FILE --size WxH [--tick T] [--seed S] [--frames N] [--step MS]
// read into a RenderCommand (saver/RenderCommand.h says what it draws).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/CommandOptions.h"
#include "saver/RenderCommand.h"

namespace sq {

inline constexpr std::string_view kRenderSwitch = "--render";
inline constexpr std::int32_t kRenderMaxSide = 16384;

// The render mode's switches, each with a value, for the reading of setting options.
inline constexpr ModeSwitch kRenderSwitches[] = {{kRenderSwitch, true}, {"--size", true},   {"--tick", true},
                                                 {"--seed", true},      {"--frames", true}, {"--step", true}};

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
