// Renders on an OffscreenHost whose back buffer is a DIB section, so GDI draws the text.
#include "platform/win32/RenderMode.h"

#include <windows.h>

#include <cstdio>

#include "launcher/RenderCommand.h"
#include "platform/win32/DibSection.h"
#include "platform/win32/GdiTextRenderer.h"
#include "platform/win32/RegistryStore.h"
#include "platform/win32/StandardError.h"
#include "platform/win32/Utf.h"
#include "saver/BmpEncoder.h"
#include "saver/OffscreenRender.h"
#include "settings/SettingsStore.h"

namespace sq::win32 {

namespace {

constexpr int kFailed = 2;

int Fail(const std::string& message) {
  WriteStandardError("starquill: " + message + "\n");
  return kFailed;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  FILE* file = _wfopen(Widen(path).c_str(), L"wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int RunRenderMode(const std::vector<std::wstring>& arguments) {
  std::vector<std::string> utf8;
  for (const std::wstring& argument : arguments) utf8.push_back(Narrow(argument));
  RenderCommand command;
  std::string error;
  if (!ParseRenderCommand(utf8, command, error)) return Fail(error);

  DibSection pixels;
  GdiTextRenderer text(pixels);
  OffscreenHost host(command.width, command.height, [] { return std::make_unique<RegistryStore>(); }, text, pixels);
  Surface frame;
  try {
    frame = RenderFrames(host, command);
  } catch (const StoreError& storeError) {
    return Fail(ErrorBoxText(storeError.what()));
  }
  const std::vector<std::uint8_t> bytes = EncodeBmp(pixels.Pixels());
  if (!frame.pixels || bytes.empty()) {
    return Fail("cannot make a picture of " + std::to_string(command.width) + "x" + std::to_string(command.height));
  }
  if (!WriteFileBytes(command.file, bytes)) return Fail("cannot write " + command.file);
  return 0;
}

}  // namespace sq::win32
