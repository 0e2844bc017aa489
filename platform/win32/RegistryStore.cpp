// Moves settings between the core and the registry. Every operation opens its section
// for itself and closes it before returning, so nothing is carried between calls.
#include "platform/win32/RegistryStore.h"

#include <vector>

#include "platform/win32/Utf.h"

namespace sq::win32 {
namespace {

// Closes a section key on every way out of an operation.
class SectionKey {
 public:
  SectionKey() = default;
  ~SectionKey() {
    if (key_) RegCloseKey(key_);
  }
  SectionKey(const SectionKey&) = delete;
  SectionKey& operator=(const SectionKey&) = delete;

  bool Open(HKEY parent, std::string_view section, REGSAM access) {
    if (!parent) return false;
    return RegOpenKeyExW(parent, Widen(section).c_str(), 0, access, &key_) == ERROR_SUCCESS;
  }
  HKEY Handle() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

// String data is UTF-16 code units; an odd trailing byte is not part of any unit.
std::string StringData(const std::vector<BYTE>& bytes) {
  std::wstring units(bytes.size() / 2, L'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<wchar_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  return Narrow(units);
}

}  // namespace

RegistryStore::RegistryStore() : RegistryStore(HKEY_CURRENT_USER, kProductKeyPath) {}

RegistryStore::RegistryStore(HKEY root, std::wstring_view path) {
  const std::wstring keyPath(path);
  if (RegCreateKeyExW(root, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key_,
                      nullptr) == ERROR_SUCCESS) {
    return;
  }
  key_ = nullptr;
  // Settings a user may not change are still settings to read.
  if (RegOpenKeyExW(root, keyPath.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS) key_ = nullptr;
}

RegistryStore::~RegistryStore() {
  if (key_) RegCloseKey(key_);
}

ReadStatus RegistryStore::Read(std::string_view section, std::string_view name, StoredValue& out) {
  SectionKey sectionKey;
  if (!sectionKey.Open(key_, section, KEY_QUERY_VALUE)) return ReadStatus::Missing;
  const std::wstring valueName = Widen(name);

  DWORD type = 0;
  DWORD size = 0;
  LSTATUS status = RegQueryValueExW(sectionKey.Handle(), valueName.c_str(), nullptr, &type, nullptr, &size);
  if (status == ERROR_FILE_NOT_FOUND) return ReadStatus::Missing;
  if (status != ERROR_SUCCESS) return ReadStatus::SizeFailed;

  std::vector<BYTE> bytes;
  // Another process may change the value between asking for its size and reading it.
  for (int attempt = 0; attempt < 4; ++attempt) {
    bytes.resize(size);
    DWORD got = size;
    status = RegQueryValueExW(sectionKey.Handle(), valueName.c_str(), nullptr, &type, bytes.empty() ? nullptr : bytes.data(),
                              &got);
    if (status == ERROR_MORE_DATA) {
      size = got;
      continue;
    }
    if (status != ERROR_SUCCESS) return ReadStatus::ReadFailed;
    bytes.resize(got);
    break;
  }
  if (status != ERROR_SUCCESS) return ReadStatus::ReadFailed;

  switch (type) {
    case REG_SZ:
      out.type = ValueType::String;
      out.data = StringData(bytes);
      break;
    case REG_EXPAND_SZ:
      out.type = ValueType::ExpandString;
      out.data = StringData(bytes);
      break;
    default:
      out.type = ValueType::Other;
      out.data.assign(bytes.begin(), bytes.end());
      break;
  }
  return ReadStatus::Ok;
}

bool RegistryStore::CreateSection(std::string_view section) {
  if (!key_) return false;
  HKEY created = nullptr;
  if (RegCreateKeyExW(key_, Widen(section).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      &created, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(created);
  return true;
}

bool RegistryStore::OpenSection(std::string_view section) {
  SectionKey sectionKey;
  return sectionKey.Open(key_, section, KEY_ALL_ACCESS);
}

bool RegistryStore::WriteString(std::string_view section, std::string_view name, std::string_view text) {
  SectionKey sectionKey;
  if (!sectionKey.Open(key_, section, KEY_SET_VALUE)) return false;
  // The stored data is the text's code units alone, without a terminating zero.
  const std::wstring data = Widen(text);
  const DWORD bytes = static_cast<DWORD>(data.size() * sizeof(wchar_t));
  return RegSetValueExW(sectionKey.Handle(), Widen(name).c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(data.c_str()), bytes) == ERROR_SUCCESS;
}

}  // namespace sq::win32
