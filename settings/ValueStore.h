// The narrow interface every settings store offers: a product key holding sections,
// each holding named values with a type and raw bytes. The reading and writing rules
// live in the core (SettingsStore.h); a platform only moves bytes.
#pragma once

#include <string>
#include <string_view>

namespace sq {

enum class ValueType {
  String,        // REG_SZ, or a text in a settings file
  ExpandString,  // REG_EXPAND_SZ: taken without expansion
  Other,         // any other type (REG_DWORD, REG_BINARY, a list in an INI file...)
};

enum class ReadStatus {
  Ok,
  Missing,     // the section or the value does not exist
  SizeFailed,  // the value exists but the size of its data cannot be had
  ReadFailed,  // the value exists but its data cannot be read
};

struct StoredValue {
  ValueType type = ValueType::String;
  std::string data;  // the data's bytes (UTF-8 text for string types), zeros included
};

class ValueStore {
 public:
  virtual ~ValueStore() = default;

  // Reads value `name` of `section`: type and bytes. Opens the section without creating it.
  virtual ReadStatus Read(std::string_view section, std::string_view name, StoredValue& out) = 0;

  // Creates `section` when missing (an existing one is simply opened). False on failure.
  virtual bool CreateSection(std::string_view section) = 0;

  // Opens `section` for writing; false when it cannot be opened.
  virtual bool OpenSection(std::string_view section) = 0;

  // Sets `name` in `section` to a string value holding exactly `text`. False on failure.
  virtual bool WriteString(std::string_view section, std::string_view name, std::string_view text) = 0;

  // Makes the writes since the last commit lasting, as one step. A store that writes
  // each value through at once has nothing to do. On failure none of those writes
  // lasted, and `firstUnsaved` names the first value written since the last commit.
  virtual bool Commit(std::string& firstUnsaved) {
    (void)firstUnsaved;
    return true;
  }
};

}  // namespace sq
