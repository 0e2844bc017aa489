// Picks the run mode with the core's command-line rules and runs it. The preview's
// missing window handle is the one message the launcher shows itself.
#include "platform/win32/Launcher.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdint>

#include "launcher/CommandLine.h"
#include "platform/win32/RunModes.h"
#include "platform/win32/UiLanguage.h"
#include "platform/win32/Utf.h"

namespace sq::win32 {
namespace {

HWND HandleArgument(const std::wstring& argument) {
  // A handle wider than the platform's keeps its low bits, as a native integer would.
  return reinterpret_cast<HWND>(static_cast<std::intptr_t>(ReadHandle(Narrow(argument))));
}

}  // namespace

std::vector<std::wstring> CommandLineArguments() {
  std::vector<std::wstring> arguments;
  int count = 0;
  LPWSTR* split = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!split) return arguments;
  for (int i = 1; i < count; ++i) arguments.emplace_back(split[i]);
  LocalFree(split);
  return arguments;
}

void Launch(const std::wstring& first, const std::wstring& second) {
  switch (DispatchCommandLine(Narrow(first))) {
    case RunMode::Saver:
      RunSaver();
      break;
    case RunMode::Preview:
      if (HWND host = HandleArgument(second)) {
        RunPreview(host);
      } else {
        MessageBoxW(nullptr, UiText(TextId::MissingHandleText).c_str(), UiText(TextId::MissingHandleCaption).c_str(),
                    MB_OK | MB_ICONWARNING);
      }
      break;
    case RunMode::Config:
      RunConfig();
      break;
    case RunMode::ChangePassword:
      RunChangePassword(HandleArgument(second));
      break;
    case RunMode::None:
      break;
  }
}

}  // namespace sq::win32
