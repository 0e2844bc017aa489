// The command line: the screen-saver switches, the xscreensaver forms and the window
// ids of the Linux shell (standard library only), and the render mode's switches.
// Besides not crashing: a render command that parses is within its bounds, a window
// id that reads back is the number its text names, and only a preview has a window.
#include <cstdint>
#include <string>

#include "fuzz/FuzzInput.h"
#include "launcher/CommandLine.h"
#include "launcher/LaunchRequest.h"
#include "launcher/RenderArguments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  const bool haveWindow = data.ConsumeBool();
  const std::string windowVariable = data.ConsumeRandomLengthString(24);
  const std::vector<std::string> arguments = sq::fuzz::Arguments(data);

  sq::DispatchCommandLine(arguments.empty() ? std::string_view() : arguments.front());
  for (const std::string& argument : arguments) {
    sq::ReadHandle(argument);
    if (const std::uint32_t id = sq::ReadWindowId(argument); id != 0) {
      const bool hex = argument.size() > 2 && argument[0] == '0' && (argument[1] == 'x' || argument[1] == 'X');
      SQ_FUZZ_CHECK(std::stoull(hex ? argument.substr(2) : argument, nullptr, hex ? 16 : 10) == id);
    }
  }
  const sq::LaunchRequest request =
      sq::ReadLaunchRequest(arguments, haveWindow ? std::optional<std::string_view>(windowVariable) : std::nullopt);
  // The root window is a preview too, and only a preview has a window.
  SQ_FUZZ_CHECK(request.mode == sq::RunMode::Preview || (request.window == 0 && !request.rootWindow));

  sq::RenderCommand command;
  std::string error;
  if (sq::ParseRenderCommand(arguments, command, error)) {
    SQ_FUZZ_CHECK(!command.file.empty() && command.frames >= 1);
    SQ_FUZZ_CHECK(command.width >= 1 && command.width <= sq::kRenderMaxSide);
    SQ_FUZZ_CHECK(command.height >= 1 && command.height <= sq::kRenderMaxSide);
  } else {
    SQ_FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos);
  }
  return 0;
}
