// The radio groups, gathered from the settings table and the layout.
#include "dialog/RadioGroups.h"

#include <algorithm>

#include "settings/SettingTable.h"

namespace sq {
namespace {

bool IsRadioSetting(const SettingRow& row) {
  return row.control.binding == DialogBinding::RadioPair || row.control.binding == DialogBinding::RadioGroup;
}

// Builds one group per radio setting. Each must find at least one button, because the sort below
// looks at the first of them.
std::vector<RadioGroup> CollectGroups() {
  std::vector<RadioGroup> groups;
  for (const SettingRow& row : SettingTable()) {
    if (!IsRadioSetting(row)) continue;
    RadioGroup group{{}, &row};
    // The setting names one button; its parent box leads to the others, so the table need not list
    // them.
    const ControlId box = ControlOf(row.control.id).parent;
    for (const ControlSpec& c : FormControls()) {
      // FormControls runs in id order, so a button's place in this list is the number the setting
      // stores for it.
      if (c.parent == box && c.kind == ControlKind::RadioButton) group.buttons.push_back(c.id);
    }
    groups.push_back(std::move(group));
  }
  // In the order of the layout, which is the form's tab order for these.
  std::sort(groups.begin(), groups.end(),
            [](const RadioGroup& a, const RadioGroup& b) { return a.buttons.front() < b.buttons.front(); });
  return groups;
}

// An index outside the group's buttons selects none of them.
std::int32_t ButtonIndex(const RadioGroup& group, std::int32_t index) {
  return index >= 0 && index < static_cast<std::int32_t>(group.buttons.size()) ? index : -1;
}

}  // namespace

// An out-of-range number in the state reads as -1 but is left there unchanged.
std::int32_t RadioGroup::Selected(const FormState& state) const {
  return ButtonIndex(*this, state.Shown(*setting).number);
}

// Storing goes through the same check, so an index past the last button is kept as -1.
void RadioGroup::Select(FormState& state, std::int32_t index) const {
  state.Shown(*setting).number = ButtonIndex(*this, index);
}

std::span<const RadioGroup> RadioGroups() {
  // Collected once, on the first call, so spans and references handed out stay valid.
  static const std::vector<RadioGroup> groups = CollectGroups();
  return groups;
}

const RadioGroup& RadioGroupOf(const SettingRow& row) {
  const std::span<const RadioGroup> groups = RadioGroups();
  // Compares addresses, not contents: the row must be the settings table's own entry, not a copy,
  // and one that IsRadioSetting accepts.
  return *std::find_if(groups.begin(), groups.end(), [&](const RadioGroup& g) { return g.setting == &row; });
}

ControlId RadioTabStop(const RadioGroup& group, std::int32_t selected) {
  // Tested before the cast, since -1 as an unsigned index would be huge. Falling back to button 0
  // keeps a group with no selection reachable by keyboard.
  const bool inGroup = selected >= 0 && selected < static_cast<std::int32_t>(group.buttons.size());
  return group.buttons[inGroup ? static_cast<std::size_t>(selected) : 0];
}

}  // namespace sq
