// Reads the resources of a built program, for the Wine tests.
//   resource_probe PATH
//     prints the version strings ("CompanyName=..." and so on), "fixed=" with the fixed
//     file and product versions, "name=" with string resource 1, "icon=" with the size of
//     each image of the first icon group as the system decodes it, "manifest=" with the
//     embedded application manifest's DPI setting.
#include <windows.h>

#include <span>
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
  for (const wchar_t* field :
       {L"CompanyName", L"ProductName", L"FileVersion", L"ProductVersion", L"OriginalFilename"}) {
    const std::wstring query = std::wstring(L"\\StringFileInfo\\041104B0\\") + field;
    wchar_t* value = nullptr;
    UINT length = 0;
    const bool found = VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &length);
    PrintLine(Narrow(field) + "=" + (found && value ? Narrow(value) : std::string("(missing)")));
  }
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || !fixed) {
    PrintLine("fixed=(missing)");
    return;
  }
  const auto dotted = [](DWORD high, DWORD low) {
    return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." + std::to_string(HIWORD(low)) +
           "." + std::to_string(LOWORD(low));
  };
  PrintLine("fixed=" + dotted(fixed->dwFileVersionMS, fixed->dwFileVersionLS) + " " +
            dotted(fixed->dwProductVersionMS, fixed->dwProductVersionLS));
}

// Returns the first icon group's name (the one Explorer shows), or null.
BOOL CALLBACK TakeFirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
  *reinterpret_cast<LPWSTR*>(found) = name;
  return FALSE;
}

std::span<const BYTE> ResourceData(HMODULE module, LPCWSTR name, LPCWSTR type) {
  HRSRC found = FindResourceW(module, name, type);
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  if (!loaded) return {};
  return {static_cast<const BYTE*>(LockResource(loaded)), SizeofResource(module, found)};
}

// Each image of the first icon group, decoded by the system: "icon=16x16 32x32 ...".
void PrintIcons(HMODULE module) {
  LPWSTR group = nullptr;
  EnumResourceNamesW(module, MAKEINTRESOURCEW(14), TakeFirstName, reinterpret_cast<LONG_PTR>(&group));
  const std::span<const BYTE> directory = group ? ResourceData(module, group, MAKEINTRESOURCEW(14)) : std::span<const BYTE>{};
  if (directory.size() < 6) {
    PrintLine("icon=(missing)");
    return;
  }
  // The group: a 6-byte header, then 14-byte entries whose last two bytes are the image's id.
  const unsigned count = directory[4] | directory[5] << 8;
  std::string sizes;
  const auto add = [&sizes](const std::string& text) {
    if (!sizes.empty()) sizes += ' ';
    sizes += text;
  };
  for (unsigned i = 0; i < count && 6 + 14 * (i + 1) <= directory.size(); ++i) {
    const BYTE* entry = directory.data() + 6 + 14 * i;
    const WORD id = static_cast<WORD>(entry[12] | entry[13] << 8);
    const std::span<const BYTE> image = ResourceData(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3));
    HICON icon = image.empty() ? nullptr
                               : CreateIconFromResourceEx(const_cast<BYTE*>(image.data()), image.size(), TRUE,
                                                          0x00030000, 0, 0, LR_DEFAULTCOLOR);
    ICONINFO parts{};
    BITMAP color{};
    if (icon && GetIconInfo(icon, &parts) && parts.hbmColor &&
        GetObjectW(parts.hbmColor, sizeof color, &color)) {
      add(std::to_string(color.bmWidth) + "x" + std::to_string(color.bmHeight));
    } else {
      add("(undecodable)");
    }
    if (parts.hbmColor) DeleteObject(parts.hbmColor);
    if (parts.hbmMask) DeleteObject(parts.hbmMask);
    if (icon) DestroyIcon(icon);
  }
  PrintLine("icon=" + sizes);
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
  PrintIcons(module);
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
