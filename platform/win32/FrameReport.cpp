#include "platform/win32/FrameReport.h"

#include <windows.h>

#include <cstdio>

namespace sq::win32 {

FrameReport::FrameReport() : startMs_(GetTickCount64()) {}

void FrameReport::Write(std::int64_t frames) const {
  wchar_t path[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"STARQUILL_FRAME_REPORT", path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  FILE* file = _wfopen(path, L"w");
  if (!file) return;
  std::fprintf(file, "frames %lld\nmilliseconds %llu\n", static_cast<long long>(frames),
               static_cast<unsigned long long>(GetTickCount64() - startMs_));
  std::fclose(file);
}

}  // namespace sq::win32
