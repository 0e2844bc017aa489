// The rules by which settings are read from and written to a ValueStore, and the
// messages of the errors the user sees.
#include "settings/SettingsStore.h"

#include <optional>
#include <string>

#include "settings/IntegerText.h"

namespace sq {

namespace {

// The message with its one "%s" replaced by `what`.
StoreError Error(std::string_view format, std::string_view what) {
  std::string text(format);
  const auto at = text.find("%s");
  text.replace(at, 2, what);
  return StoreError(text);
}

constexpr std::string_view kBadTypeMessage = "'%s' のﾃﾞｰﾀ型が不正です";
constexpr std::string_view kReadFailedMessage = "'%s' の取得に失敗しました";
constexpr std::string_view kCreateFailedMessage = "ｷｰ %s の作成に失敗しました";
constexpr std::string_view kWriteFailedMessage = "'%s' の設定に失敗しました";

// The stored text of an existing value, or nothing when the value (or its section) is
// missing. Empty data of any type is the empty text.
std::optional<std::string> ReadStoredText(ValueStore& store, std::string_view section, std::string_view name) {
  StoredValue value;
  switch (store.Read(section, name, value)) {
    case ReadStatus::Missing:
      return std::nullopt;
    case ReadStatus::SizeFailed:
      return std::string();
    case ReadStatus::ReadFailed:
      throw Error(kReadFailedMessage, name);
    case ReadStatus::Ok:
      break;
  }
  if (value.data.empty()) return std::string();
  if (value.type != ValueType::String && value.type != ValueType::ExpandString) throw Error(kBadTypeMessage, name);
  // Values written with a terminating zero read the same as those written without.
  return value.data.substr(0, value.data.find('\0'));
}

void WriteStoredText(ValueStore& store, std::string_view section, std::string_view name, std::string_view text) {
  if (!store.CreateSection(section)) throw Error(kCreateFailedMessage, section);
  if (!store.OpenSection(section)) return;
  if (!store.WriteString(section, name, text)) throw Error(kWriteFailedMessage, name);
}

}  // namespace

std::int32_t ReadIntValue(ValueStore& store, std::string_view section, std::string_view name,
                          std::int32_t defaultValue) {
  auto text = ReadStoredText(store, section, name);
  if (!text) return defaultValue;
  if (text->size() > 2 && (*text)[0] == '0' && ((*text)[1] == 'x' || (*text)[1] == 'X')) text->replace(0, 2, "$");
  return ParseInteger(*text).value_or(defaultValue);
}

bool ReadBoolValue(ValueStore& store, std::string_view section, std::string_view name, bool defaultValue) {
  return ReadIntValue(store, section, name, defaultValue ? 1 : 0) != 0;
}

std::string ReadTextValue(ValueStore& store, std::string_view section, std::string_view name,
                          std::string_view defaultValue) {
  auto text = ReadStoredText(store, section, name);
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
  if (!store.Commit(firstUnsaved)) throw Error(kWriteFailedMessage, firstUnsaved);
}

TSQOption LoadOptions(ValueStore& store) {
  const TSQOption d = DefaultOptions();
  const std::string_view s = kConfigSection;
  TSQOption o;
  o.WarpSpeed = ReadIntValue(store, s, "WarpSpeed", d.WarpSpeed);
  o.RotSpeed = ReadIntValue(store, s, "RotSpeed", d.RotSpeed);
  o.IsRotSpeed = ReadBoolValue(store, s, "IsRotSpeed", d.IsRotSpeed);
  o.BackColor = static_cast<std::uint32_t>(ReadIntValue(store, s, "BackColor", static_cast<std::int32_t>(d.BackColor)));
  o.LineColor = static_cast<std::uint32_t>(ReadIntValue(store, s, "LineColor", static_cast<std::int32_t>(d.LineColor)));
  o.Dissolve = ReadBoolValue(store, s, "Dissolve", d.Dissolve);
  o.NumStars = ReadIntValue(store, s, "NumStars", d.NumStars);
  o.CameraShake = ReadBoolValue(store, s, "CameraShake", d.CameraShake);
  o.MirelRadius = ReadIntValue(store, s, "MirelRadius", d.MirelRadius);
  o.MirelRotSpd = ReadIntValue(store, s, "MirelRotSpd", d.MirelRotSpd);
  o.IsMirelRot = ReadBoolValue(store, s, "IsMirelRot", d.IsMirelRot);
  o.FlyingChars = ReadIntValue(store, s, "FlyingChars", d.FlyingChars);
  o.MessageShow = ReadBoolValue(store, s, "MessageShow", d.MessageShow);
  o.MessageText = ReadTextValue(store, s, "MessageText", d.MessageText);
  o.TextSpeed = ReadIntValue(store, s, "TextSpeed", d.TextSpeed);
  o.TextFont.Size = ReadIntValue(store, s, "TextSize", d.TextFont.Size);
  o.TextFont.Name = ReadTextValue(store, s, "TextName", d.TextFont.Name);
  // Only the low byte is a character set; only bits 0 to 3 are styles.
  o.TextFont.Charset = static_cast<std::uint8_t>(ReadIntValue(store, s, "TextSet", d.TextFont.Charset));
  o.TextFont.Style = static_cast<std::uint8_t>(ReadIntValue(store, s, "TextStyle", d.TextFont.Style) & 0x0F);
  o.ShowFPS = ReadBoolValue(store, s, "ShowFPS", d.ShowFPS);
  return o;
}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // Every byte of a multi-byte UTF-8 character is above ".", so the last byte decides.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
  return text;
}

}  // namespace sq
