// Renders on an OffscreenHost whose back buffer is a DIB section, so GDI draws the text.
#include "platform/win32/RenderMode.h"

#include <windows.h>

#include <cstdio>
#include <new>

#include "launcher/RenderArguments.h"
#include "platform/win32/DibSection.h"
#include "platform/win32/GdiTextRenderer.h"
#include "platform/win32/RegistryStore.h"
#include "platform/win32/StandardError.h"
#include "platform/win32/Utf.h"
#include "saver/BmpEncoder.h"
#include "saver/OffscreenRender.h"

namespace sq::win32 {

namespace {

int Fail(const std::string& message) {
  WriteStandardError("starquill: " + message + "\n");
  return kRenderFailed;
}

// The bitmap goes into a temporary file beside the target, which replaces the target
// only once every byte is written: a full disk leaves no partial picture behind.
bool WriteBmp(const Surface& frame, const std::string& path) {
  const std::vector<std::uint8_t> bytes = EncodeBmp(frame);
  if (bytes.empty()) throw std::bad_alloc();  // too large for the format's sizes
  const std::wstring target = Widen(path);
  const std::wstring temporary = target + L".part";
  FILE* file = _wfopen(temporary.c_str(), L"wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0;
  if (written && closed && MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  DeleteFileW(temporary.c_str());
  return false;
}

}  // namespace

int RunRenderMode(const std::vector<std::string>& arguments) {
  RenderCommand command;
  std::string error;
  // This build reads no setting options: the render uses the stored settings.
  if (!ParseRenderCommand(arguments, command, error)) return Fail(RenderArgumentsMessage(error, false));

  DibSection pixels;
  GdiTextRenderer text(pixels);
  OffscreenHost host(command.width, command.height, [] { return std::make_unique<RegistryStore>(); }, text, pixels);
  const RenderOutcome outcome = RenderToFile(host, command, WriteBmp);
  return outcome.exitCode == 0 ? 0 : Fail(outcome.message);
}

}  // namespace sq::win32
