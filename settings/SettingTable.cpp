// The settings, one row each, in the order in which the saver loads them, and the
// other orders in which they are handled.
#include "settings/SettingTable.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>

#include "settings/ControlId.h"

namespace sq {
namespace {

using B = DialogBinding;
using C = ControlId;
using F = StoredForm;
using K = OptionKind;

// Colours take any 32-bit value; the dialog's swatches show them as read.
constexpr SettingRange kAnyNumber{INT32_MIN, INT32_MAX};
// The range of the rows stored as Boolean: 0 is off and 1 is on.
constexpr SettingRange kOnOff{0, 1};

// The position of a row is both its load order and the index SettingIndex gives back. The array
// takes its size from the rows listed, and Order and Sequence take theirs from it, so a new row
// must also have its key added to the three orders below or the build stops. A row that leaves out
// defaultNumber or defaultText gets 0 or the empty text. One row may carry several options:
// TextStyle has four switches, each over its own bit of the same number.
constexpr std::array kRows{
    SettingRow{.key = "WarpSpeed", .field = &TSQOption::WarpSpeed, .form = F::Integer, .defaultNumber = 3,
               .range = {0, 10},
               .options = {{{.name = "warp-speed", .kind = K::Number, .help = "flight speed of the stars"}}},
               .control = {B::TrackBar, C::WarpSpeedBar, {.line = 1, .page = 2, .tick = 1}}},
    SettingRow{.key = "RotSpeed", .field = &TSQOption::RotSpeed, .form = F::Integer, .defaultNumber = 5,
               .range = {-20, 20},
               .options = {{{.name = "camera-turn", .kind = K::Number,
                             .help = "camera turn, to the left below 0: a speed, or an angle with --no-camera-spin"}}},
               .control = {B::TrackBar, C::CameraTurnBar, {.line = 1, .page = 5, .tick = 5}}},
    SettingRow{.key = "IsRotSpeed", .field = &TSQOption::IsRotSpeed, .form = F::Boolean, .defaultNumber = 1,
               .range = kOnOff,
               .options = {{{.name = "camera-spin", .kind = K::Switch,
                             .help = "the camera keeps turning (off: it holds the --camera-turn angle)"}}},
               .control = {B::RadioPair, C::CameraSpeedButton}},
    SettingRow{.key = "BackColor", .field = &TSQOption::BackColor, .form = F::Integer,
               .defaultNumber = 0x800000,  // dark blue
               .range = kAnyNumber,
               .options = {{{.name = "background", .kind = K::Color, .help = "background colour"}}},
               .control = {B::ColorSwatch, C::BackColorSwatch, {}, C::BackColorButton}},
    SettingRow{.key = "LineColor", .field = &TSQOption::LineColor, .form = F::Integer,
               .defaultNumber = 0xFFFFFF,  // white
               .range = kAnyNumber,
               .options = {{{.name = "star-color", .kind = K::Color,
                             .help = "colour of the stars, the message and the frame rate"}}},
               .control = {B::ColorSwatch, C::StarColorSwatch, {}, C::StarColorButton}},
    SettingRow{.key = "Dissolve", .field = &TSQOption::Dissolve, .form = F::Boolean, .defaultNumber = 1,
               .range = kOnOff,
               .options = {{{.name = "dissolve", .kind = K::Switch, .help = "distant stars fade into the background"}}},
               .control = {B::CheckBox, C::DissolveBox}},
    SettingRow{.key = "NumStars", .field = &TSQOption::NumStars, .form = F::Integer, .defaultNumber = 1000,
               .range = {100, 2000},
               .options = {{{.name = "stars", .kind = K::Number, .help = "number of stars"}}},
               .control = {B::SpinEdit, C::StarCountSpin}},
    SettingRow{.key = "CameraShake", .field = &TSQOption::CameraShake, .form = F::Boolean, .defaultNumber = 1,
               .range = kOnOff,
               .options = {{{.name = "camera-shake", .kind = K::Switch, .help = "the camera bobs up and down"}}},
               .control = {B::CheckBox, C::ShakeBox}},
    SettingRow{.key = "MirelRadius", .field = &TSQOption::MirelRadius, .form = F::Integer, .defaultNumber = 500,
               .range = {0, 3000},
               .options = {{{.name = "orbit-radius", .kind = K::Number, .help = "radius of the characters' orbit"}}},
               .control = {B::TrackBar, C::OrbitRadiusBar, {.line = 50, .page = 500, .tick = 500}}},
    SettingRow{.key = "MirelRotSpd", .field = &TSQOption::MirelRotSpd, .form = F::Integer, .defaultNumber = 5,
               .range = {-20, 20},
               .options = {{{.name = "orbit-turn", .kind = K::Number,
                             .help = "orbit of the characters, to the left below 0: a speed, or an angle with "
                                     "--no-orbit-spin"}}},
               .control = {B::TrackBar, C::OrbitTurnBar, {.line = 1, .page = 5, .tick = 5}}},
    SettingRow{.key = "IsMirelRot", .field = &TSQOption::IsMirelRot, .form = F::Boolean, .defaultNumber = 1,
               .range = kOnOff,
               .options = {{{.name = "orbit-spin", .kind = K::Switch,
                             .help = "the characters keep circling (off: they hold the --orbit-turn angle)"}}},
               .control = {B::RadioPair, C::OrbitSpeedButton}},
    // 0 Mirel, 1 Tovi, 2 both; -1 (or any other stored value) nobody.
    SettingRow{.key = "FlyingChars", .field = &TSQOption::FlyingChars, .form = F::Integer, .defaultNumber = 2,
               .range = {-1, 2},
               .options = {{{.name = "characters", .kind = K::Characters, .help = "who flies"}}},
               .control = {B::RadioGroup, C::FlyingMirelButton}},
    SettingRow{.key = "MessageShow", .field = &TSQOption::MessageShow, .form = F::Boolean, .defaultNumber = 0,
               .range = kOnOff,
               .options = {{{.name = "show-message", .kind = K::Switch,
                             .help = "the message scrolls across the picture"}}},
               .control = {B::CheckBox, C::ShowMessageBox}},
    SettingRow{.key = "MessageText", .field = &TSQOption::MessageText, .form = F::Text,
               .defaultText = "Glimmerfall", .range = {0, 256},
               .options = {{{.name = "message", .kind = K::Text, .help = "the message; shows it too",
                             .alsoTurnsOn = &TSQOption::MessageShow}}},
               .control = {B::TextEdit, C::MessageEdit}},
    SettingRow{.key = "TextSpeed", .field = &TSQOption::TextSpeed, .form = F::Integer, .defaultNumber = 5,
               .range = {1, 40},
               .options = {{{.name = "message-speed", .kind = K::Number, .help = "speed of the message"}}},
               .control = {B::TrackBar, C::MessageSpeedBar, {.line = 1, .page = 5, .tick = 5}}},
    // The font dialog sets no size limit of its own; the option keeps a size a font can have.
    SettingRow{.key = "TextSize", .field = &TDFont::Size, .form = F::Integer, .defaultNumber = 24,
               .range = {1, 512},
               .options = {{{.name = "font-size", .kind = K::Number, .help = "font size in points"}}},
               .control = {B::FontDialog, C::FontButton}},
    // The longest face name a text renderer is asked for.
    SettingRow{.key = "TextName", .field = &TDFont::Name, .form = F::Text, .defaultText = "ＭＳ ゴシック",
               .range = {1, 256},
               .options = {{{.name = "font", .kind = K::Text, .help = "font of the message and the frame rate"}}},
               .control = {B::FontDialog, C::FontButton}},
    SettingRow{.key = "TextSet", .field = &TDFont::Charset, .form = F::LowByte, .defaultNumber = 1,
               .range = {0, 255},
               .options = {{{.name = "charset", .kind = K::Number, .help = "character set of the font"}}},
               .control = {B::FontDialog, C::FontButton}},
    SettingRow{.key = "TextStyle", .field = &TDFont::Style, .form = F::StyleBits, .defaultNumber = 0,
               .range = {0, FontStyle::kBold | FontStyle::kItalic | FontStyle::kUnderline | FontStyle::kStrikeOut},
               .options = {{{.name = "bold", .kind = K::Switch, .help = "bold font", .bit = FontStyle::kBold},
                            {.name = "italic", .kind = K::Switch, .help = "italic font", .bit = FontStyle::kItalic},
                            {.name = "underline", .kind = K::Switch, .help = "underlined font", .bit = FontStyle::kUnderline},
                            {.name = "strike-out", .kind = K::Switch, .help = "struck-out font", .bit = FontStyle::kStrikeOut}}},
               .control = {B::FontDialog, C::FontButton}},
    SettingRow{.key = "ShowFPS", .field = &TSQOption::ShowFPS, .form = F::Boolean, .defaultNumber = 0,
               .range = kOnOff,
               .options = {{{.name = "fps", .kind = K::Switch, .help = "frame rate in the top left corner"}}},
               .control = {B::CheckBox, C::ShowFpsBox}},
};

// The other orders, each a list of every row by its key: the position is the order.
using Order = std::array<std::string_view, kRows.size()>;
// The dialog reads the settings when it is shown.
constexpr Order kDialogLoadOrder{"WarpSpeed",  "RotSpeed",   "IsRotSpeed",  "MirelRadius", "MirelRotSpd",
                                 "FlyingChars", "IsMirelRot", "BackColor",   "LineColor",   "Dissolve",
                                 "NumStars",   "CameraShake", "ShowFPS",     "MessageShow", "MessageText",
                                 "TextSpeed",  "TextSize",    "TextName",    "TextSet",     "TextStyle"};
// OK writes them.
constexpr Order kDialogStoreOrder{"WarpSpeed",  "RotSpeed",   "IsRotSpeed",  "MirelRadius", "MirelRotSpd",
                                  "FlyingChars", "IsMirelRot", "BackColor",   "LineColor",   "Dissolve",
                                  "NumStars",   "CameraShake", "MessageShow", "MessageText", "TextSpeed",
                                  "TextSize",   "TextName",    "TextSet",     "TextStyle",   "ShowFPS"};
// --help, the manual page and the xscreensaver page list them.
constexpr Order kHelpOrder{"WarpSpeed",   "RotSpeed",    "IsRotSpeed",  "Dissolve",    "CameraShake",
                           "NumStars",    "LineColor",   "BackColor",   "MirelRadius", "MirelRotSpd",
                           "IsMirelRot",  "FlyingChars", "MessageShow", "MessageText", "TextName",
                           "TextSize",    "TextStyle",   "TextSet",     "TextSpeed",   "ShowFPS"};

// Turns a key into a row position by a linear search with an exact, case-sensitive match. Being
// constexpr, it serves both the compile-time check below and Sorted at run time.
constexpr std::size_t RowIndex(std::string_view key) {
  for (std::size_t i = 0; i < kRows.size(); ++i)
    if (kRows[i].key == key) return i;
  // One past the last index stands for an unknown key. It must not be used to index kRows, so a
  // caller either compares it with the size or relies on the check that every listed key exists.
  return kRows.size();
}

// Each order names every row once.
constexpr bool EachOrderHoldsEveryRowOnce() {
  // Pointers keep the three orders from being copied into the list. An order added to this file is
  // checked only when it is named here too.
  for (const Order* order : {&kDialogLoadOrder, &kDialogStoreOrder, &kHelpOrder}) {
    // Fresh marks for each order, since every order has to name the same rows again.
    std::array<bool, kRows.size()> taken{};
    for (std::string_view key : *order) {
      const std::size_t at = RowIndex(key);
      // An unknown key gives kRows.size() and fails the first test, which must come first because
      // taken has no such element. A key left out of an order's initializer is an empty
      // string_view, which matches no row and fails the same way. A key listed twice finds its
      // mark already set and fails the second test.
      if (at >= taken.size() || taken[at]) return false;
      taken[at] = true;
    }
  }
  // An order has exactly as many entries as there are rows, so when no entry is unknown and none
  // repeats, no row can have been left out. This also proves that the keys in the table differ: of
  // two rows with the same key, RowIndex would find only the first, and the second could never be
  // marked.
  return true;
}
// Checked while compiling, so a misspelt, missing or repeated key stops the build. Sorted depends
// on this and uses the result of RowIndex without a test of its own.
static_assert(EachOrderHoldsEveryRowOnce());

using Sequence = std::array<const SettingRow*, kRows.size()>;

// Builds the row pointers for one order. In kDialogLoadOrder, for example, position 3 holds
// "MirelRadius", which is row 8 of the table, so rows[3] becomes &kRows[8].
Sequence Sorted(const Order& order) {
  // The pointers start out uninitialized; the loop sets each of them because Order and Sequence
  // have the same length.
  Sequence rows;
  // The address of the table's own row is stored, not a copy, so a row reached through any
  // sequence can still be handed to SettingIndex.
  for (std::size_t i = 0; i < order.size(); ++i) rows[i] = &kRows[RowIndex(order[i])];
  return rows;
}

// Gives the table's own order the same pointer form as the others, so that SettingsIn can return
// one type for all four sequences.
Sequence InTableOrder() {
  Sequence rows;
  for (std::size_t i = 0; i < kRows.size(); ++i) rows[i] = &kRows[i];
  return rows;
}

}  // namespace

// The span refers to a constant with static storage, so it and references to its rows stay valid
// for as long as the program runs.
std::span<const SettingRow> SettingTable() { return kRows; }

// Looks for the stored name, not the name of a command-line option: "WarpSpeed" finds its row,
// while "warp-speed" gives nullptr. The pointer leads into the table itself, so the caller does
// not own it and may pass the row on to SettingIndex.
const SettingRow* FindSetting(std::string_view key) {
  const auto it = std::find_if(kRows.begin(), kRows.end(), [&](const SettingRow& row) { return row.key == key; });
  return it == kRows.end() ? nullptr : &*it;
}

// The index is the distance from the first row, so the argument must be a reference to an element
// of the table, as SettingTable, FindSetting and SettingsIn give out. A copy of a row lies outside
// the array and has no meaningful distance. The NumStars row, for example, gives 6.
std::size_t SettingIndex(const SettingRow& row) { return static_cast<std::size_t>(&row - kRows.data()); }

std::span<const SettingRow* const> SettingsIn(SettingSequence sequence) {
  // The entries must stand in the order of the SettingSequence enumerators, because the
  // enumerator's number is the index: Load 0, DialogLoad 1, DialogStore 2, Help 3. They are built
  // once, on the first call, and being static they outlive the spans handed out.
  static const std::array<Sequence, 4> sequences{InTableOrder(), Sorted(kDialogLoadOrder), Sorted(kDialogStoreOrder),
                                                 Sorted(kHelpOrder)};
  // A new enumerator needs its own entry above and a larger array size, since the number is used
  // as it is.
  return sequences[static_cast<std::size_t>(sequence)];
}

}  // namespace sq
