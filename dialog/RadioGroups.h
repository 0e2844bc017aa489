// The settings form's radio groups: for each setting a radio pair or a radio group
// holds (SettingRow.h), the buttons that exclude each other, which of them the setting
// selects, and which of them the Tab key reaches. Both views build their buttons from
// these and keep no rule of their own.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "dialog/FormLayout.h"
#include "dialog/FormState.h"

namespace sq {

struct RadioGroup {
  // The buttons, in the order of the values they stand for: the setting's first button
  // and the radio buttons beside it in its group box.
  std::vector<ControlId> buttons;
  const SettingRow* setting;

  // The index of the button the state selects, -1 when it selects none.
  std::int32_t Selected(const FormState& state) const;
  // Stores the index of the checked button (-1 for none) in the state.
  void Select(FormState& state, std::int32_t index) const;
};

// The camera's turn, the characters' orbit and who flies, in the form's tab order.
std::span<const RadioGroup> RadioGroups();

// The group of a setting held by radio buttons.
const RadioGroup& RadioGroupOf(const SettingRow& row);

// The button Tab reaches: the selected one, or the first when none is.
ControlId RadioTabStop(const RadioGroup& group, std::int32_t selected);

}  // namespace sq
