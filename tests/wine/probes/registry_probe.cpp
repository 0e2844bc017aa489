// Drives the registry store from inside Wine, for tests/wine/registry_test.sh.
//   registry_probe load                     load the settings, print NAME=value lines
//   registry_probe write NAME int|bool|text VALUE
//                                          write one setting through the store rules
//   registry_probe raw NAME                 print type, byte count and bytes of Config\NAME
//   registry_probe set-raw NAME TYPE HEX    store raw bytes as given (no rules applied)
//   registry_probe unreachable              load and write on a key that cannot be opened
// A store error prints "error: MESSAGE" and exits 2.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32/RegistryStore.h"
#include "platform/win32/Utf.h"
#include "settings/SettingsStore.h"
#include "tests/wine/probes/ProbeOutput.h"

namespace {

using sq::probe::PrintLine;
using sq::win32::Narrow;
using sq::win32::Widen;

// Each setting becomes one NAME=value line, in this fixed order. num widens its argument to long
// long first, so flags and small integer fields come out as decimal digits: a true flag prints 1.
void PrintOptions(const sq::TSQOption& o) {
  auto line = [](const char* name, const std::string& value) { PrintLine(std::string(name) + "=" + value); };
  auto num = [&](const char* name, long long value) { line(name, std::to_string(value)); };
  num("WarpSpeed", o.WarpSpeed);
  num("RotSpeed", o.RotSpeed);
  num("IsRotSpeed", o.IsRotSpeed);
  num("BackColor", o.BackColor);
  num("LineColor", o.LineColor);
  num("Dissolve", o.Dissolve);
  num("NumStars", o.NumStars);
  num("CameraShake", o.CameraShake);
  num("MirelRadius", o.MirelRadius);
  num("MirelRotSpd", o.MirelRotSpd);
  num("IsMirelRot", o.IsMirelRot);
  num("FlyingChars", o.FlyingChars);
  num("MessageShow", o.MessageShow);
  line("MessageText", o.MessageText);
  num("TextSpeed", o.TextSpeed);
  num("TextSize", o.TextFont.Size);
  line("TextName", o.TextFont.Name);
  num("TextSet", o.TextFont.Charset);
  num("TextStyle", o.TextFont.Style);
  num("ShowFPS", o.ShowFPS);
}

int Load(sq::ValueStore& store) {
  PrintOptions(sq::LoadOptions(store));
  return 0;
}

// Goes through the same store functions as the settings code, unlike SetRaw. An unknown kind
// writes no value and returns 1 without printing anything.
int Write(const std::string& name, const std::wstring& kind, const std::wstring& value) {
  sq::win32::RegistryStore store;
  if (kind == L"int") {
    // Base 0 takes the base from the prefix: 16 and 0x10 both give 16, while 010 gives 8. Parsing
    // in 64 bits lets a full 32-bit pattern through, so 0xFFFFFFFF is accepted and stored as -1.
    // Text that is no number throws, and wmain reports it.
    sq::WriteIntValue(store, sq::kConfigSection, name, static_cast<std::int32_t>(std::stoll(value, nullptr, 0)));
  } else if (kind == L"bool") {
    // Just the exact text 1 means true; 0, true and an empty argument all write false.
    sq::WriteBoolValue(store, sq::kConfigSection, name, value == L"1");
  } else if (kind == L"text") {
    sq::WriteTextValue(store, sq::kConfigSection, name, Narrow(value));
  } else {
    return 1;
  }
  return 0;
}

// Opens Config directly, past RegistryStore, so that Raw and SetRaw deal in the stored bytes
// themselves. The key is created when absent, so even a read can leave an empty Config behind. The
// caller must close the returned handle; null means failure.
HKEY OpenConfig(REGSAM access) {
  HKEY key = nullptr;
  const std::wstring path = std::wstring(sq::win32::kProductKeyPath) + L"\\Config";
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, access, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

int Raw(const std::wstring& name) {
  HKEY key = OpenConfig(KEY_READ);
  if (!key) return 1;
  DWORD type = 0, size = 0;
  std::vector<BYTE> bytes(4096);
  // Carries the buffer's capacity into the query and the value's byte count out of it. A value
  // over 4096 bytes makes the query fail, and Raw returns 1.
  size = static_cast<DWORD>(bytes.size());
  const LSTATUS status = RegQueryValueExW(key, name.c_str(), nullptr, &type, bytes.data(), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return 1;
  std::string hex;
  char digits[3];
  for (DWORD i = 0; i < size; ++i) {
    std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
    hex += digits;
  }
  PrintLine("type=" + std::to_string(type) + " size=" + std::to_string(size) + " data=" + hex);
  return 0;
}

// TYPE is the decimal registry type number and HEX the bytes in storage order: type 4 with
// 05000000 stores the DWORD 5, low byte first.
int SetRaw(const std::wstring& name, const std::wstring& type, const std::wstring& hex) {
  std::vector<BYTE> bytes;
  // Testing i + 1 keeps substr on whole pairs and copes with empty input, which stores a value of
  // zero bytes.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<BYTE>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  HKEY key = OpenConfig(KEY_ALL_ACCESS);
  if (!key) return 1;
  const LSTATUS status = RegSetValueExW(key, name.c_str(), 0, std::stoul(type), bytes.empty() ? nullptr : bytes.data(),
                                        static_cast<DWORD>(bytes.size()));
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? 0 : 1;
}

// A root handle that names no key: the product key can be neither opened nor created.
int Unreachable() {
  sq::win32::RegistryStore store(reinterpret_cast<HKEY>(static_cast<std::intptr_t>(0x5a5a5a0)), L"Unreachable");
  // Printed before the store is used, so the state still appears when Load or the write throws a
  // StoreError, which wmain turns into exit code 2.
  PrintLine(store.IsOpen() ? "open" : "closed");
  Load(store);
  sq::WriteIntValue(store, sq::kConfigSection, "NumStars", 5);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  sq::probe::UseBinaryStdout();
  const std::vector<std::wstring> args(argv + 1, argv + argc);
  try {
    // The argument count is tested first in each branch, so args[0] is never read from an empty
    // list.
    if (args.size() == 1 && args[0] == L"load") {
      sq::win32::RegistryStore store;
      return Load(store);
    }
    if (args.size() == 4 && args[0] == L"write") return Write(Narrow(args[1]), args[2], args[3]);
    if (args.size() == 2 && args[0] == L"raw") return Raw(args[1]);
    if (args.size() == 4 && args[0] == L"set-raw") return SetRaw(args[1], args[2], args[3]);
    if (args.size() == 1 && args[0] == L"unreachable") return Unreachable();
  } catch (const sq::StoreError& error) {
    PrintLine(std::string("error: ") + error.what());
    return 2;
  } catch (const std::exception& error) {
    // Reached, for example, when std::stoll or std::stoul rejects a number. It exits with 1,
    // keeping 2 for store errors.
    PrintLine(std::string("bad arguments: ") + error.what());
    return 1;
  }
  PrintLine("usage: registry_probe load | write NAME int|bool|text VALUE | raw NAME | set-raw NAME TYPE HEX | unreachable");
  return 1;
}
