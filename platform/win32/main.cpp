// The entry point of starquill.scr: one run mode per process, exit code 0 whatever
// the mode did. The offline render mode (--render) alone has an exit code of its own.
#include <windows.h>

#include <string>
#include <vector>

#include "launcher/RenderArguments.h"
#include "platform/win32/Launcher.h"
#include "platform/win32/RenderMode.h"
#include "platform/win32/Utf.h"
#include "scene/Arith.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // The scene's arithmetic needs the same FPU state on every system.
  sq::UseExtendedPrecision();

  const std::vector<std::wstring> arguments = sq::win32::CommandLineArguments();
  std::vector<std::string> utf8;
  for (const std::wstring& argument : arguments) utf8.push_back(sq::win32::Narrow(argument));
  if (sq::IsRenderCommand(utf8)) return sq::win32::RunRenderMode(utf8);
  const std::wstring none;
  sq::win32::Launch(arguments.size() > 0 ? arguments[0] : none, arguments.size() > 1 ? arguments[1] : none);
  return 0;
}
