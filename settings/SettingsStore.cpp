// The rules by which settings are read from and written to a ValueStore, and the
// errors the user sees (their messages are texts of text/UiText).
#include "settings/SettingsStore.h"

#include <optional>
#include <string>

#include "settings/IntegerText.h"
#include "settings/SettingTable.h"

namespace sq {

// The text of what() is always the Japanese one; the message id and subject are kept beside it.
// The subject is the section when creating it failed, otherwise a value name.
StoreError::StoreError(TextId message, std::string_view subject)
    : std::runtime_error(FormatText(message, Language::Japanese, subject)), message_(message), subject_(subject) {}

namespace {

// Only bits 0 to 3 of a stored font style are styles.
constexpr std::int32_t kStyleBits = FontStyle::kBold | FontStyle::kItalic | FontStyle::kUnderline | FontStyle::kStrikeOut;

// The stored text of an existing value, or nothing when the value (or its section) is
// missing. Empty data of any type is the empty text.
std::optional<std::string> ReadStoredText(ValueStore& store, std::string_view section, std::string_view name) {
  StoredValue value;
  switch (store.Read(section, name, value)) {
    case ReadStatus::Missing:
      return std::nullopt;
    case ReadStatus::SizeFailed:
      // An unknown size counts as empty text, not as a missing value: a text setting becomes
      // empty, while a number takes its default because empty text does not parse.
      return std::string();
    case ReadStatus::ReadFailed:
      throw StoreError(TextId::ReadFailedMessage, name);
    case ReadStatus::Ok:
      break;
  }
  // Tested before the type, so empty data of a non-string type raises no error.
  if (value.data.empty()) return std::string();
  if (value.type != ValueType::String && value.type != ValueType::ExpandString) throw StoreError(TextId::BadTypeMessage, name);
  // Values written with a terminating zero read the same as those written without.
  return value.data.substr(0, value.data.find('\0'));
}

void WriteStoredText(ValueStore& store, std::string_view section, std::string_view name, std::string_view text) {
  if (!store.CreateSection(section)) throw StoreError(TextId::CreateFailedMessage, section);
  // A section that was created but cannot be opened drops the write without an error, unlike a
  // failure to create it or to set the value.
  if (!store.OpenSection(section)) return;
  if (!store.WriteString(section, name, text)) throw StoreError(TextId::WriteFailedMessage, name);
}

}  // namespace

std::int32_t ReadIntValue(ValueStore& store, std::string_view section, std::string_view name,
                          std::int32_t defaultValue) {
  auto text = ReadStoredText(store, section, name);
  if (!text) return defaultValue;
  // ParseInteger knows only the "$" prefix, so "0x1F" becomes "$1F" and reads as 31. The prefix
  // must start the text: " 0x1F" is left alone and gives the default.
  if (text->size() > 2 && (*text)[0] == '0' && ((*text)[1] == 'x' || (*text)[1] == 'X')) text->replace(0, 2, "$");
  // Text that is no number, or is out of range such as "2147483648", gives the default without an
  // error.
  return ParseInteger(*text).value_or(defaultValue);
}

// Any number but 0 is true, so "2" and "-1" read as true; "true" is no number and gives the
// default.
bool ReadBoolValue(ValueStore& store, std::string_view section, std::string_view name, bool defaultValue) {
  return ReadIntValue(store, section, name, defaultValue ? 1 : 0) != 0;
}

std::string ReadTextValue(ValueStore& store, std::string_view section, std::string_view name,
                          std::string_view defaultValue) {
  auto text = ReadStoredText(store, section, name);
  // Only a missing value takes the default; stored empty text stays empty.
  return text ? *text : std::string(defaultValue);
}

void WriteIntValue(ValueStore& store, std::string_view section, std::string_view name, std::int32_t value) {
  WriteStoredText(store, section, name, IntegerText(value));
}

void WriteBoolValue(ValueStore& store, std::string_view section, std::string_view name, bool value) {
  WriteStoredText(store, section, name, value ? "1" : "0");
}

void WriteTextValue(ValueStore& store, std::string_view section, std::string_view name, std::string_view value) {
  WriteStoredText(store, section, name, value);
}

void CommitWrites(ValueStore& store) {
  std::string firstUnsaved;
  // A write that succeeded may still be lost here, so a caller must commit after its last write to
  // learn of it.
  if (!store.Commit(firstUnsaved)) throw StoreError(TextId::WriteFailedMessage, firstUnsaved);
}

SettingValue ReadSetting(ValueStore& store, const SettingRow& row) {
  const std::string_view s = kConfigSection;
  switch (row.form) {
    case StoredForm::Integer: return {ReadIntValue(store, s, row.key, row.defaultNumber), {}};
    // The mask applies to the default as well; a stored 384 reads as 128, and -1 as 255.
    case StoredForm::LowByte: return {ReadIntValue(store, s, row.key, row.defaultNumber) & 0xFF, {}};
    case StoredForm::StyleBits: return {ReadIntValue(store, s, row.key, row.defaultNumber) & kStyleBits, {}};
    case StoredForm::Boolean: return {ReadBoolValue(store, s, row.key, row.defaultNumber != 0) ? 1 : 0, {}};
    case StoredForm::Text: return {0, ReadTextValue(store, s, row.key, row.defaultText)};
  }
  return DefaultValue(row);
}

void WriteSetting(ValueStore& store, const SettingRow& row, const SettingValue& value) {
  const std::string_view s = kConfigSection;
  switch (row.form) {
    case StoredForm::Integer: return WriteIntValue(store, s, row.key, value.number);
    // Masked as in ReadSetting, so the stored text reads back as the same number.
    case StoredForm::LowByte: return WriteIntValue(store, s, row.key, value.number & 0xFF);
    case StoredForm::StyleBits: return WriteIntValue(store, s, row.key, value.number & kStyleBits);
    case StoredForm::Boolean: return WriteBoolValue(store, s, row.key, value.number != 0);
    case StoredForm::Text: return WriteTextValue(store, s, row.key, value.text);
  }
}

TSQOption LoadOptions(ValueStore& store) {
  TSQOption options;
  // A StoreError from one setting ends the whole load, and no partly filled options are returned.
  for (const SettingRow& row : SettingTable()) SetFieldValue(row, options, ReadSetting(store, row));
  return options;
}

// Adds a closing "." by comparing character codes: "Error" gains one, while text ending in "." or
// "!" stays as it is, "!" being below "." in code.
std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // Every byte of a multi-byte UTF-8 character is above ".", so the last byte decides.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
  return text;
}

}  // namespace sq
