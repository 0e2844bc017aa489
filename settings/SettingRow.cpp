// A setting's value in and out of its field of TSQOption.
#include "settings/SettingRow.h"

namespace sq {
namespace {

// The object a field belongs to: the options themselves, or their font.
template <typename Options, typename Field>
Options& OwnerOf(Options& options, Field TSQOption::*) {
  return options;
}
template <typename Options, typename Field>
auto& OwnerOf(Options& options, Field TDFont::*) {
  return options.TextFont;
}

SettingValue ValueOf(const std::string& text) { return {0, text}; }
SettingValue ValueOf(bool on) { return {on ? 1 : 0, {}}; }
template <typename Number>
SettingValue ValueOf(Number number) {
  return {static_cast<std::int32_t>(number), {}};
}

void Assign(std::string& field, const SettingValue& value) { field = value.text; }
void Assign(bool& field, const SettingValue& value) { field = value.number != 0; }
template <typename Number>
void Assign(Number& field, const SettingValue& value) {
  // Unsigned fields take the bit pattern, cut to their width.
  field = static_cast<Number>(value.number);
}

}  // namespace

SettingValue DefaultValue(const SettingRow& row) {
  return {row.defaultNumber, std::string(row.defaultText)};
}

SettingValue FieldValue(const SettingRow& row, const TSQOption& options) {
  return std::visit([&](auto member) { return ValueOf(OwnerOf(options, member).*member); }, row.field);
}

void SetFieldValue(const SettingRow& row, TSQOption& options, const SettingValue& value) {
  std::visit([&](auto member) { Assign(OwnerOf(options, member).*member, value); }, row.field);
}

}  // namespace sq
