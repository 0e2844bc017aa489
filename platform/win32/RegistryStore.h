// The settings store on Windows: the registry below HKEY_CURRENT_USER, through the
// wide API. Names and texts are UTF-8 in the core and UTF-16 in the registry.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "settings/ValueStore.h"

namespace sq::win32 {

// The product key every setting lives under, relative to HKEY_CURRENT_USER.
inline constexpr wchar_t kProductKeyPath[] = L"Software\\Miravane\\Starquill";

class RegistryStore final : public ValueStore {
 public:
  // Opens the product key with full access, creating it when missing. When that is
  // refused it falls back to reading only; when the key cannot be had at all, every
  // read finds nothing and every write fails to create its section.
  RegistryStore();
  // The same on another key; tests use it to reach a key that cannot be opened.
  RegistryStore(HKEY root, std::wstring_view path);
  ~RegistryStore() override;

  RegistryStore(const RegistryStore&) = delete;
  RegistryStore& operator=(const RegistryStore&) = delete;

  bool IsOpen() const { return key_ != nullptr; }

  ReadStatus Read(std::string_view section, std::string_view name, StoredValue& out) override;
  bool CreateSection(std::string_view section) override;
  bool OpenSection(std::string_view section) override;
  bool WriteString(std::string_view section, std::string_view name, std::string_view text) override;

 private:
  HKEY key_ = nullptr;
};

}  // namespace sq::win32
