// The shape of one setting's row in the settings table (SettingTable.h): where the
// setting is stored and how its text reads, its field in TSQOption, its default and
// range, its command-line options and its control in the settings dialog. Every part
// of the program that handles settings loops over these rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "settings/Options.h"

namespace sq {

// The settings dialog's controls; their names live in settings/ControlId.h.
enum class ControlId : std::uint8_t;

// A setting's value: a number (a Boolean as 0 or 1, a colour as 0x00BBGGRR taken as a
// signed 32-bit pattern) or a text (UTF-8).
struct SettingValue {
  std::int32_t number = 0;
  std::string text;

  friend bool operator==(const SettingValue&, const SettingValue&) = default;
};

// The field a setting fills: one of TSQOption's own, or one of its TextFont's.
using SettingField = std::variant<std::int32_t TSQOption::*, std::uint32_t TSQOption::*, bool TSQOption::*,
                                  std::string TSQOption::*, std::int32_t TDFont::*, std::uint8_t TDFont::*,
                                  std::string TDFont::*>;

// How the stored text becomes the value and back (the rules of SettingsStore.h).
enum class StoredForm : std::uint8_t {
  Integer,    // ReadIntValue and WriteIntValue: the decimal text
  LowByte,    // an integer of which only the low 8 bits count
  StyleBits,  // an integer of which only bits 0 to 3 (the FontStyle bits) count
  Boolean,    // ReadBoolValue and WriteBoolValue: "1" or "0"
  Text,       // ReadTextValue and WriteTextValue: the text itself
};

// Numbers: the lowest and highest value the dialog and the options take. Texts: the
// shortest and longest text, in characters.
struct SettingRange {
  std::int32_t low = 0;
  std::int32_t high = 0;
};

// What an option's value is on the command line.
enum class OptionKind : std::uint8_t {
  Number,      // --name N: a whole number within the range
  Switch,      // --name turns it on, --no-name off
  Color,       // --name COLOR: #RRGGBB or a colour name
  Characters,  // --name mirel|tovi|both|none, for the values -1 to 2
  Text,        // --name TEXT: a text whose length is within the range
};

// A command-line option of a setting (the Linux build's).
struct OptionSpec {
  std::string_view name;  // without the leading "--"; empty for no option
  OptionKind kind = OptionKind::Number;
  std::string_view help;
  std::uint8_t bit = 0;                    // a Switch over this bit of the value; 0: the whole value
  bool TSQOption::*alsoTurnsOn = nullptr;  // a field the option sets to true as well
};

inline constexpr std::size_t kMaxOptionsPerSetting = 4;

// How the settings dialog's control shows the value and gives it back.
enum class DialogBinding : std::uint8_t {
  TrackBar,     // the position, brought into the range
  SpinEdit,     // the number as text, brought into the range on reading and showing
  CheckBox,     // ticked for true
  RadioPair,    // true: the first button (a speed); false: the second (a fixed angle)
  RadioGroup,   // the index of the selected button, brought into the range (-1: none)
  ColorSwatch,  // the colour, as read
  TextEdit,     // the text, as read; typing stops at the range's longest text
  FontDialog,   // part of the font the font dialog picks, as read
};

// A track bar's steps: arrow keys, Page Up and Page Down, and the tick marks.
struct TrackBarSteps {
  std::int32_t line = 1;
  std::int32_t page = 1;
  std::int32_t tick = 1;
};

struct DialogControl {
  DialogBinding binding;
  ControlId id;  // radio buttons: the first of the group; the font: its button
  TrackBarSteps steps{};
  ControlId picker{};  // a swatch: the button that opens the colour dialog
};

struct SettingRow {
  std::string_view key;  // the stored value's name
  SettingField field;
  StoredForm form;
  std::int32_t defaultNumber = 0;
  std::string_view defaultText{};  // Text settings
  SettingRange range;
  std::array<OptionSpec, kMaxOptionsPerSetting> options{};
  DialogControl control;
};

// The default as a value.
SettingValue DefaultValue(const SettingRow& row);

// The value of the row's field in `options`, and the field set to `value` (a number is
// cut to the field's width, as the stored forms say: the low 8 bits of a character set).
SettingValue FieldValue(const SettingRow& row, const TSQOption& options);
void SetFieldValue(const SettingRow& row, TSQOption& options, const SettingValue& value);

}  // namespace sq
