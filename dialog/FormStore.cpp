// The dialog's load and store sequences over the settings store.
#include "dialog/FormStore.h"

#include "dialog/ControlValues.h"
#include "settings/SettingTable.h"
#include "settings/SettingsStore.h"

namespace sq {

// A value that cannot be read takes its default and loading goes on, so that one bad
// value costs no other setting; the first failure is kept for the error box.
std::optional<StoreError> LoadForm(ValueStore& store, FormState& form) {
  std::optional<StoreError> firstError;
  for (const SettingRow* row : SettingsIn(SettingSequence::DialogLoad)) {
    SettingValue value = DefaultValue(*row);
    try {
      value = ReadSetting(store, *row);
    } catch (const StoreError& e) {
      if (!firstError) firstError = e;
    }
    form.Shown(*row) = ValueToShow(*row, value);
  }
  SetMessageFont(form, MessageFont(form));
  return firstError;
}

std::optional<StoreError> StoreForm(ValueStore& store, const FormState& form) {
  try {
    for (const SettingRow* row : SettingsIn(SettingSequence::DialogStore)) {
      WriteSetting(store, *row, ValueToStore(*row, form.Shown(*row)));
    }
    CommitWrites(store);
  } catch (const StoreError& e) {
    return e;
  }
  return std::nullopt;
}

}  // namespace sq
