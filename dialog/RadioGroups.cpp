// The radio groups and their mapping onto the form's state.
#include "dialog/RadioGroups.h"

#include <array>

namespace sq {
namespace {

using enum ControlId;

constexpr std::array kCameraTurnButtons{rdbIsSpeed, rdbIsInitial};
constexpr std::array kCharOrbitButtons{rdbChrSpeed, rdbChrInitial};
constexpr std::array kFlightCharButtons{rgpFlightMirel, rgpFlightTovi, rgpFlightBoth};

// A pair of buttons: Speed first, Initial second.
std::int32_t PairIndex(PairChoice choice) {
  switch (choice) {
    case PairChoice::Speed: return 0;
    case PairChoice::Initial: return 1;
    case PairChoice::Neither: break;
  }
  return -1;
}

PairChoice PairOfIndex(std::int32_t index) {
  if (index == 0) return PairChoice::Speed;
  if (index == 1) return PairChoice::Initial;
  return PairChoice::Neither;
}

// An item index outside the group's items selects none of them.
std::int32_t ItemIndex(std::int32_t index) {
  return index >= 0 && index < static_cast<std::int32_t>(kFlightCharButtons.size()) ? index : -1;
}

const std::array<RadioGroup, 3> kGroups{
    RadioGroup{kCameraTurnButtons, [](const FormState& s) { return PairIndex(s.CameraTurn); },
               [](FormState& s, std::int32_t i) { s.CameraTurn = PairOfIndex(i); }},
    RadioGroup{kCharOrbitButtons, [](const FormState& s) { return PairIndex(s.CharOrbit); },
               [](FormState& s, std::int32_t i) { s.CharOrbit = PairOfIndex(i); }},
    RadioGroup{kFlightCharButtons, [](const FormState& s) { return ItemIndex(s.rgpFlightChar); },
               [](FormState& s, std::int32_t i) { s.rgpFlightChar = ItemIndex(i); }},
};

}  // namespace

std::span<const RadioGroup> RadioGroups() { return kGroups; }

ControlId RadioTabStop(const RadioGroup& group, std::int32_t selected) {
  const bool inGroup = selected >= 0 && selected < static_cast<std::int32_t>(group.buttons.size());
  return group.buttons[inGroup ? static_cast<std::size_t>(selected) : 0];
}

}  // namespace sq
