// Reads the resources of a built program, for the Wine tests.
//   resource_probe PATH
//     prints the version strings ("CompanyName=..." and so on), "name=" with string
//     resource 1, and "manifest=" with the embedded application manifest's DPI setting.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/Utf.h"
#include "tests/wine/probes/ProbeOutput.h"

namespace {

using sq::probe::PrintLine;
using sq::win32::Narrow;

void PrintVersionStrings(const wchar_t* path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
  if (size == 0) {
    PrintLine("no version information");
    return;
  }
  std::vector<BYTE> info(size);
  if (!GetFileVersionInfoW(path, 0, size, info.data())) return;
  for (const wchar_t* field : {L"CompanyName", L"ProductName", L"FileVersion", L"OriginalFilename"}) {
    const std::wstring query = std::wstring(L"\\StringFileInfo\\041104B0\\") + field;
    wchar_t* value = nullptr;
    UINT length = 0;
    const bool found = VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &length);
    PrintLine(Narrow(field) + "=" + (found && value ? Narrow(value) : std::string("(missing)")));
  }
}

void PrintNameAndManifest(const wchar_t* path) {
  HMODULE module = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) {
    PrintLine("cannot load");
    return;
  }
  wchar_t name[256] = {};
  LoadStringW(module, 1, name, 256);
  PrintLine("name=" + Narrow(name));
  std::string manifest;
  if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
    if (HGLOBAL loaded = LoadResource(module, found)) {
      manifest.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
    }
  }
  const auto start = manifest.find("<dpiAwareness");
  const auto open = manifest.find('>', start);
  const auto close = manifest.find('<', open);
  PrintLine("manifest=" + (start == std::string::npos ? std::string("(no dpiAwareness)")
                                                      : manifest.substr(open + 1, close - open - 1)));
  FreeLibrary(module);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  sq::probe::UseBinaryStdout();
  if (argc != 2) {
    PrintLine("usage: resource_probe PATH");
    return 1;
  }
  PrintVersionStrings(argv[1]);
  PrintNameAndManifest(argv[1]);
  return 0;
}
