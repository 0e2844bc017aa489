// The settings form's radio groups: the buttons that exclude each other, which setting
// each group holds, and which of its buttons the Tab key reaches. Both views build
// their buttons from these and keep no rule of their own.
#pragma once

#include <cstdint>
#include <span>

#include "dialog/FormLayout.h"
#include "dialog/FormState.h"

namespace sq {

struct RadioGroup {
  // The buttons, in the order of the values they stand for.
  std::span<const ControlId> buttons;
  // The index of the button the state selects, -1 when it selects none.
  std::int32_t (*selected)(const FormState& state);
  // Stores the index of the checked button (-1 for none) in the state.
  void (*select)(FormState& state, std::int32_t index);
};

// The camera's turn, the characters' orbit and who flies, in the form's tab order.
std::span<const RadioGroup> RadioGroups();

// The button Tab reaches: the selected one, or the first when none is.
ControlId RadioTabStop(const RadioGroup& group, std::int32_t selected);

}  // namespace sq
