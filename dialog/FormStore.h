// Loading the dialog's controls from the settings store when the form is shown, and
// storing them back when OK is pressed. A store failure comes back as the StoreError
// whose message the error box shows.
#pragma once

#include <optional>

#include "dialog/FormState.h"
#include "settings/SettingsStore.h"
#include "settings/ValueStore.h"

namespace sq {

// Reads every setting into `form`, each brought into its control's range. A value
// the store cannot give takes its default and the others still load, so that OK
// writes every readable setting back unchanged; returns the first failure, or nothing
// when all went well.
std::optional<StoreError> LoadForm(ValueStore& store, FormState& form);

// Writes every setting from `form` in the order OK stores them. A store error stops the
// writing: the values written before it stay written; returns the error, or nothing
// when every write succeeded and the form may close.
std::optional<StoreError> StoreForm(ValueStore& store, const FormState& form);

}  // namespace sq
