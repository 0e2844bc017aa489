// What the settings dialog's controls hold, apart from any widget: what each setting's
// control shows (ControlValues.h), by the setting's place in the settings table, and the
// labels that show the message font's name and size. A new state holds what the form
// has before anything is loaded into it.
#pragma once

#include <string>
#include <vector>

#include "settings/Options.h"
#include "settings/SettingRow.h"

namespace sq {

struct FormState {
  FormState();

  SettingValue& Shown(const SettingRow& row);
  const SettingValue& Shown(const SettingRow& row) const;

  std::vector<SettingValue> shown;  // by the setting's index in the table
  std::string fontNameLabel;
  std::string fontSizeLabel;
};

// The message font that the font dialog's settings hold.
TDFont MessageFont(const FormState& form);

// Puts a font into the font dialog's settings, and its name and size into the labels.
void SetMessageFont(FormState& form, const TDFont& font);

}  // namespace sq
