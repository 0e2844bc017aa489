// The settings as command-line options (the Linux build, in xscreensaver's style): the
// options of the settings table's rows, each with the setting it sets, its kind, its
// range and its help, and the rules that read an option's value and lay it over the
// loaded settings. Nothing an option sets is ever stored.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/Options.h"
#include "settings/SettingRow.h"

namespace sq {

// An option's value: a number (a Boolean as 0 or 1, a colour as 0x00BBGGRR, the
// characters as the stored index) or a text.
using OptionValue = SettingValue;

// One option of a setting's row.
struct SettingOption {
  std::string_view name;  // without the leading "--"
  OptionKind kind;
  std::int32_t low;  // Number: the values; Text: the lengths in characters
  std::int32_t high;
  std::string_view help;
  const SettingRow* setting;
  const OptionSpec* optionSpec;

  // The value as this option would set it, read from a settings record.
  OptionValue ValueIn(const TSQOption& options) const;
  // Sets what the option sets.
  void Apply(TSQOption& options, const OptionValue& value) const;
};

// Every setting option, in the order the settings dialog shows the settings (the table's
// help sequence).
std::span<const SettingOption> SettingOptionTable();

// The option named `name` (without "--"); nullptr when there is none.
const SettingOption* FindSettingOption(std::string_view name);

// A colour name's colour as 0x00RRGGBB, or nothing for an unknown name. The platform
// passes its own (the Qt shell resolves X11 and SVG names through QColor).
using ColorLookup = std::function<std::optional<std::uint32_t>(std::string_view name)>;

// Reads `text` as the value of `option`; nothing when the option does not accept it.
// A colour is "#" and six hex digits, or a name `lookup` knows.
std::optional<OptionValue> ReadOptionValue(const SettingOption& option, std::string_view text,
                                           const ColorLookup& lookup);

// What the option accepts, for messages and the usage text ("a whole number from 100 to
// 2000").
std::string AcceptedValues(const SettingOption& option);

// The value as the command line writes it: "1000", "#FFFFFF", "both", the text; for a
// Switch "on" or "off".
std::string ValueText(const SettingOption& option, const OptionValue& value);

// One option given for this run.
struct SettingChange {
  const SettingOption* option;
  OptionValue value;
};

// Lays the changes over settings loaded from the store, in order: a later change of the
// same setting wins.
void ApplySettingChanges(std::span<const SettingChange> changes, TSQOption& options);
// The same as the override a saver window applies to what it reads; `changes` must
// outlive it.
std::function<void(TSQOption&)> SettingChangesOverride(std::span<const SettingChange> changes);

}  // namespace sq
