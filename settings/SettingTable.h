// The settings table: each of the saver's settings once, with everything the program
// knows about it (SettingRow.h). Loading, the defaults, the dialog's load and OK, the
// command-line options and --help are loops over these rows.
#pragma once

#include <span>
#include <string_view>

#include "settings/SettingRow.h"

namespace sq {

// Every setting, in the order in which the saver loads them.
std::span<const SettingRow> SettingTable();

// The row stored under `key`; nullptr when there is none.
const SettingRow* FindSetting(std::string_view key);

// The row's index in the table.
std::size_t SettingIndex(const SettingRow& row);

// The orders in which the settings are handled: the table's own (the saver loads them
// so), the dialog's load and store, and the help's.
enum class SettingSequence : std::uint8_t { Load, DialogLoad, DialogStore, Help };

// Every row, in the order of `sequence`.
std::span<const SettingRow* const> SettingsIn(SettingSequence sequence);

}  // namespace sq
