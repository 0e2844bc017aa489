// How each kind of control (DialogBinding) holds its setting in the settings dialog:
// what it shows for a stored value, what OK stores for what it shows, and what it holds
// before anything is loaded. Values a control shows: a track bar's position, a spin
// edit's text, a check box 0 or 1, a radio group's selected button (-1 for none), a
// swatch's colour, an edit's text, and the font settings as stored.
#pragma once

#include "settings/ControlId.h"
#include "dialog/ControlRanges.h"
#include "settings/SettingRow.h"

namespace sq {

// What the row's control shows for a value read from the store.
SettingValue ValueToShow(const SettingRow& row, const SettingValue& stored);

// What OK stores for what the row's control shows.
SettingValue ValueToStore(const SettingRow& row, const SettingValue& shown);

// What the row's control holds before the settings are loaded: the layout's contents.
SettingValue UnloadedValue(const SettingRow& row);

// The setting a control holds; nullptr for a control that holds none (and for the font
// button, which holds several).
const SettingRow* SettingOfControl(ControlId id);

// The range and steps of a track bar.
TrackBarRange TrackBarRangeOf(ControlId trackBar);

}  // namespace sq
