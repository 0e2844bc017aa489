// The dialog state: its contents before loading, and the message font's settings.
#include "dialog/FormState.h"

#include "dialog/ControlValues.h"
#include "dialog/FormLayout.h"
#include "settings/SettingTable.h"

namespace sq {

FormState::FormState()
    : fontNameLabel(CaptionOf(ControlId::FontNameLabel, Language::Japanese)),
      fontSizeLabel(CaptionOf(ControlId::FontSizeLabel, Language::Japanese)) {
  // One value per row in table order, because Shown finds a value by its row's SettingIndex.
  for (const SettingRow& row : SettingTable()) shown.push_back(UnloadedValue(row));
}

// An index beyond the filled values throws std::out_of_range.
SettingValue& FormState::Shown(const SettingRow& row) { return shown.at(SettingIndex(row)); }

const SettingValue& FormState::Shown(const SettingRow& row) const { return shown.at(SettingIndex(row)); }

// Starts from default options and copies in only the rows bound to the font dialog, so TextFont is
// the one part of them that reflects the form.
TDFont MessageFont(const FormState& form) {
  TSQOption options;
  for (const SettingRow& row : SettingTable()) {
    if (row.control.binding == DialogBinding::FontDialog) SetFieldValue(row, options, form.Shown(row));
  }
  return options.TextFont;
}

// The reverse of MessageFont. Rows with another binding keep what they show, and the labels are
// set here so that they agree with the rows.
void SetMessageFont(FormState& form, const TDFont& font) {
  TSQOption options;
  options.TextFont = font;
  for (const SettingRow& row : SettingTable()) {
    if (row.control.binding == DialogBinding::FontDialog) form.Shown(row) = FieldValue(row, options);
  }
  form.fontNameLabel = font.Name;
  form.fontSizeLabel = std::to_string(font.Size);
}

}  // namespace sq
