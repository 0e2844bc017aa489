// The settings store's rules over a ValueStore: how values are read and written,
// their stored text forms, a setting of the settings table read and written in its
// stored form, and the errors.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "settings/Options.h"
#include "settings/SettingRow.h"
#include "settings/ValueStore.h"
#include "text/UiText.h"

namespace sq {

// The section every setting lives in, below the product key.
inline constexpr std::string_view kConfigSection = "Config";

// A store failure: one of the store's messages and the name it reports. what() is the
// Japanese message; Message gives it in either language (UTF-8).
class StoreError : public std::runtime_error {
 public:
  StoreError(TextId message, std::string_view subject);

  std::string Message(Language language) const { return FormatText(message_, language, subject_); }

 private:
  TextId message_;
  std::string subject_;
};

std::int32_t ReadIntValue(ValueStore& store, std::string_view section, std::string_view name,
                          std::int32_t defaultValue);
bool ReadBoolValue(ValueStore& store, std::string_view section, std::string_view name, bool defaultValue);
std::string ReadTextValue(ValueStore& store, std::string_view section, std::string_view name,
                          std::string_view defaultValue);

void WriteIntValue(ValueStore& store, std::string_view section, std::string_view name, std::int32_t value);
void WriteBoolValue(ValueStore& store, std::string_view section, std::string_view name, bool value);
void WriteTextValue(ValueStore& store, std::string_view section, std::string_view name, std::string_view value);

// Ends a sequence of writes: a store that gathers its writes stores them now. Throws
// StoreError, naming the first value that did not reach the store, when that fails.
void CommitWrites(ValueStore& store);

// The setting stored under the row's key, read by its stored form, with the row's
// default; throws StoreError when the store fails.
SettingValue ReadSetting(ValueStore& store, const SettingRow& row);

// Writes the value in the row's stored form; throws StoreError when the store fails.
void WriteSetting(ValueStore& store, const SettingRow& row, const SettingValue& value);

// Reads every setting of the table in its order; throws StoreError and stops at a
// failure.
TSQOption LoadOptions(ValueStore& store);

// The text of the standard error box: a "." is added when the last character sorts
// after ".".
std::string ErrorBoxText(std::string_view message);

}  // namespace sq
