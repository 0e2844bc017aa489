// The settings dialog's controls and the values of their settings.
#include "dialog/ControlValues.h"

#include <algorithm>

#include "dialog/FormLayout.h"
#include "settings/SettingTable.h"

namespace sq {
namespace {

// Converts setting values between their stored form and the form a dialog control holds, switching
// on the row's binding. ValueToShow and ValueToStore are a pair: a binding whose form differs,
// such as the inverted radio pair, must be changed in both. Numbers travel in the number field and
// spin edit contents in the text field, with the other field left zero or empty.
SettingValue Number(std::int32_t n) { return {n, {}}; }

std::int32_t InRange(const SettingRange& range, std::int32_t n) { return std::clamp(n, range.low, range.high); }

}  // namespace

SettingValue ValueToShow(const SettingRow& row, const SettingValue& stored) {
  switch (row.control.binding) {
    case DialogBinding::TrackBar:
    case DialogBinding::RadioGroup: return Number(InRange(row.range, stored.number));
    case DialogBinding::SpinEdit: return {0, SpinEditText(row.range, stored.number)};
    // The first button, 0, stands for a nonzero setting: stored 1 shows 0, stored 0 shows 1.
    case DialogBinding::RadioPair: return Number(stored.number != 0 ? 0 : 1);
    case DialogBinding::CheckBox:
    case DialogBinding::ColorSwatch:
    case DialogBinding::TextEdit:
    case DialogBinding::FontDialog: break;
  }
  return stored;
}

SettingValue ValueToStore(const SettingRow& row, const SettingValue& shown) {
  switch (row.control.binding) {
    case DialogBinding::SpinEdit: return Number(SpinEditValue(row.range, shown.text));
    // Any nonzero state is stored as 1.
    case DialogBinding::CheckBox: return Number(shown.number != 0);
    // Undoes the inversion of ValueToShow; -1, no button selected, is stored as 0 just like the
    // second button.
    case DialogBinding::RadioPair: return Number(shown.number == 0);
    case DialogBinding::TrackBar:
    case DialogBinding::RadioGroup:
    case DialogBinding::ColorSwatch:
    case DialogBinding::TextEdit:
    case DialogBinding::FontDialog: break;
  }
  return shown;
}

SettingValue UnloadedValue(const SettingRow& row) {
  switch (row.control.binding) {
    // Zero moves to the nearest bound when the range excludes it: 1..10 gives 1, -5..5 gives 0.
    case DialogBinding::TrackBar: return Number(InRange(row.range, 0));
    case DialogBinding::SpinEdit: return {0, SpinEditText(row.range, row.range.low)};
    case DialogBinding::RadioPair:
    case DialogBinding::RadioGroup: return Number(-1);
    // A swatch's brush starts white.
    case DialogBinding::ColorSwatch: return Number(0xFFFFFF);
    // The layout's contents, alike in both languages.
    case DialogBinding::TextEdit: return {0, std::string(CaptionOf(row.control.id, Language::Japanese))};
    case DialogBinding::CheckBox:
    case DialogBinding::FontDialog: break;
  }
  return {};
}

const SettingRow* SettingOfControl(ControlId id) {
  for (const SettingRow& row : SettingTable()) {
    if (row.control.id == id && row.control.binding != DialogBinding::FontDialog) return &row;
  }
  return nullptr;
}

TrackBarRange TrackBarRangeOf(ControlId trackBar) {
  const SettingRow* row = SettingOfControl(trackBar);
  // A control without a setting gets the single position 0, with steps of 1.
  if (row == nullptr) return {0, 0, 1, 1, 1};
  const TrackBarSteps& steps = row->control.steps;
  return {row->range.low, row->range.high, steps.line, steps.page, steps.tick};
}

}  // namespace sq
