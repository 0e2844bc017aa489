// The twenty settings, one row each, in the order in which the saver loads them.
#include "settings/SettingTable.h"

#include <algorithm>
#include <array>
#include <climits>

#include "dialog/ControlId.h"

namespace sq {
namespace {

using B = DialogBinding;
using C = ControlId;
using F = StoredForm;
using K = OptionKind;

// Colours take any 32-bit value; the dialog's swatches show them as read.
constexpr SettingRange kAnyNumber{INT32_MIN, INT32_MAX};
constexpr SettingRange kOnOff{0, 1};

constexpr std::array kRows{
    SettingRow{.key = "WarpSpeed", .field = &TSQOption::WarpSpeed, .form = F::Integer, .defaultNumber = 3,
               .range = {0, 10},
               .options = {{{.name = "warp-speed", .kind = K::Number, .help = "flight speed of the stars"}}},
               .control = {B::TrackBar, C::WarpSpeedBar, {.line = 1, .page = 2, .tick = 1}},
               .places = {.dialogLoad = 0, .dialogStore = 0, .help = 0}},
    SettingRow{.key = "RotSpeed", .field = &TSQOption::RotSpeed, .form = F::Integer, .defaultNumber = 5,
               .range = {-20, 20},
               .options = {{{.name = "camera-turn", .kind = K::Number,
                             .help = "camera turn, to the left below 0: a speed, or an angle with --no-camera-spin"}}},
               .control = {B::TrackBar, C::CameraTurnBar, {.line = 1, .page = 5, .tick = 5}},
               .places = {.dialogLoad = 1, .dialogStore = 1, .help = 1}},
    SettingRow{.key = "IsRotSpeed", .field = &TSQOption::IsRotSpeed, .form = F::Boolean, .defaultNumber = 1,
               .range = kOnOff,
               .options = {{{.name = "camera-spin", .kind = K::Switch,
                             .help = "the camera keeps turning (off: it holds the --camera-turn angle)"}}},
               .control = {B::RadioPair, C::CameraSpeedButton},
               .places = {.dialogLoad = 2, .dialogStore = 2, .help = 2}},
    SettingRow{.key = "BackColor", .field = &TSQOption::BackColor, .form = F::Integer,
               .defaultNumber = 0x800000,  // dark blue
               .range = kAnyNumber,
               .options = {{{.name = "background", .kind = K::Color, .help = "background colour"}}},
               .control = {B::ColorSwatch, C::BackColorSwatch, {}, C::BackColorButton},
               .places = {.dialogLoad = 7, .dialogStore = 7, .help = 7}},
    SettingRow{.key = "LineColor", .field = &TSQOption::LineColor, .form = F::Integer,
               .defaultNumber = 0xFFFFFF,  // white
               .range = kAnyNumber,
               .options = {{{.name = "star-color", .kind = K::Color,
                             .help = "colour of the stars, the message and the frame rate"}}},
               .control = {B::ColorSwatch, C::StarColorSwatch, {}, C::StarColorButton},
               .places = {.dialogLoad = 8, .dialogStore = 8, .help = 6}},
    SettingRow{.key = "Dissolve", .field = &TSQOption::Dissolve, .form = F::Boolean, .defaultNumber = 1,
               .range = kOnOff,
               .options = {{{.name = "dissolve", .kind = K::Switch, .help = "distant stars fade into the background"}}},
               .control = {B::CheckBox, C::DissolveBox},
               .places = {.dialogLoad = 9, .dialogStore = 9, .help = 3}},
    SettingRow{.key = "NumStars", .field = &TSQOption::NumStars, .form = F::Integer, .defaultNumber = 1000,
               .range = {100, 2000},
               .options = {{{.name = "stars", .kind = K::Number, .help = "number of stars"}}},
               .control = {B::SpinEdit, C::StarCountSpin},
               .places = {.dialogLoad = 10, .dialogStore = 10, .help = 5}},
    SettingRow{.key = "CameraShake", .field = &TSQOption::CameraShake, .form = F::Boolean, .defaultNumber = 1,
               .range = kOnOff,
               .options = {{{.name = "camera-shake", .kind = K::Switch, .help = "the camera bobs up and down"}}},
               .control = {B::CheckBox, C::ShakeBox},
               .places = {.dialogLoad = 11, .dialogStore = 11, .help = 4}},
    SettingRow{.key = "MirelRadius", .field = &TSQOption::MirelRadius, .form = F::Integer, .defaultNumber = 500,
               .range = {0, 3000},
               .options = {{{.name = "orbit-radius", .kind = K::Number, .help = "radius of the characters' orbit"}}},
               .control = {B::TrackBar, C::OrbitRadiusBar, {.line = 50, .page = 500, .tick = 500}},
               .places = {.dialogLoad = 3, .dialogStore = 3, .help = 8}},
    SettingRow{.key = "MirelRotSpd", .field = &TSQOption::MirelRotSpd, .form = F::Integer, .defaultNumber = 5,
               .range = {-20, 20},
               .options = {{{.name = "orbit-turn", .kind = K::Number,
                             .help = "orbit of the characters, to the left below 0: a speed, or an angle with "
                                     "--no-orbit-spin"}}},
               .control = {B::TrackBar, C::OrbitTurnBar, {.line = 1, .page = 5, .tick = 5}},
               .places = {.dialogLoad = 4, .dialogStore = 4, .help = 9}},
    SettingRow{.key = "IsMirelRot", .field = &TSQOption::IsMirelRot, .form = F::Boolean, .defaultNumber = 1,
               .range = kOnOff,
               .options = {{{.name = "orbit-spin", .kind = K::Switch,
                             .help = "the characters keep circling (off: they hold the --orbit-turn angle)"}}},
               .control = {B::RadioPair, C::OrbitSpeedButton},
               .places = {.dialogLoad = 6, .dialogStore = 6, .help = 10}},
    // 0 Mirel, 1 Tovi, 2 both; -1 (or any other stored value) nobody.
    SettingRow{.key = "FlyingChars", .field = &TSQOption::FlyingChars, .form = F::Integer, .defaultNumber = 2,
               .range = {-1, 2},
               .options = {{{.name = "characters", .kind = K::Characters, .help = "who flies"}}},
               .control = {B::RadioGroup, C::FlyingMirelButton},
               .places = {.dialogLoad = 5, .dialogStore = 5, .help = 11}},
    SettingRow{.key = "MessageShow", .field = &TSQOption::MessageShow, .form = F::Boolean, .defaultNumber = 0,
               .range = kOnOff,
               .options = {{{.name = "show-message", .kind = K::Switch,
                             .help = "the message scrolls across the picture"}}},
               .control = {B::CheckBox, C::ShowMessageBox},
               .places = {.dialogLoad = 13, .dialogStore = 12, .help = 12}},
    SettingRow{.key = "MessageText", .field = &TSQOption::MessageText, .form = F::Text,
               .defaultText = "Glimmerfall", .range = {0, 256},
               .options = {{{.name = "message", .kind = K::Text, .help = "the message; shows it too",
                             .alsoTurnsOn = &TSQOption::MessageShow}}},
               .control = {B::TextEdit, C::MessageEdit},
               .places = {.dialogLoad = 14, .dialogStore = 13, .help = 13}},
    SettingRow{.key = "TextSpeed", .field = &TSQOption::TextSpeed, .form = F::Integer, .defaultNumber = 5,
               .range = {1, 40},
               .options = {{{.name = "message-speed", .kind = K::Number, .help = "speed of the message"}}},
               .control = {B::TrackBar, C::MessageSpeedBar, {.line = 1, .page = 5, .tick = 5}},
               .places = {.dialogLoad = 15, .dialogStore = 14, .help = 18}},
    // The font dialog sets no size limit of its own; the option keeps a size a font can have.
    SettingRow{.key = "TextSize", .field = &TDFont::Size, .form = F::Integer, .defaultNumber = 24,
               .range = {1, 512},
               .options = {{{.name = "font-size", .kind = K::Number, .help = "font size in points"}}},
               .control = {B::FontDialog, C::FontButton},
               .places = {.dialogLoad = 16, .dialogStore = 15, .help = 15}},
    // The longest face name a text renderer is asked for.
    SettingRow{.key = "TextName", .field = &TDFont::Name, .form = F::Text, .defaultText = "ＭＳ ゴシック",
               .range = {1, 256},
               .options = {{{.name = "font", .kind = K::Text, .help = "font of the message and the frame rate"}}},
               .control = {B::FontDialog, C::FontButton},
               .places = {.dialogLoad = 17, .dialogStore = 16, .help = 14}},
    SettingRow{.key = "TextSet", .field = &TDFont::Charset, .form = F::LowByte, .defaultNumber = 1,
               .range = {0, 255},
               .options = {{{.name = "charset", .kind = K::Number, .help = "character set of the font"}}},
               .control = {B::FontDialog, C::FontButton},
               .places = {.dialogLoad = 18, .dialogStore = 17, .help = 17}},
    SettingRow{.key = "TextStyle", .field = &TDFont::Style, .form = F::StyleBits, .defaultNumber = 0,
               .range = {0, FontStyle::kBold | FontStyle::kItalic | FontStyle::kUnderline | FontStyle::kStrikeOut},
               .options = {{{.name = "bold", .kind = K::Switch, .help = "bold font", .bit = FontStyle::kBold},
                            {.name = "italic", .kind = K::Switch, .help = "italic font", .bit = FontStyle::kItalic},
                            {.name = "underline", .kind = K::Switch, .help = "underlined font", .bit = FontStyle::kUnderline},
                            {.name = "strike-out", .kind = K::Switch, .help = "struck-out font", .bit = FontStyle::kStrikeOut}}},
               .control = {B::FontDialog, C::FontButton},
               .places = {.dialogLoad = 19, .dialogStore = 18, .help = 16}},
    SettingRow{.key = "ShowFPS", .field = &TSQOption::ShowFPS, .form = F::Boolean, .defaultNumber = 0,
               .range = kOnOff,
               .options = {{{.name = "fps", .kind = K::Switch, .help = "frame rate in the top left corner"}}},
               .control = {B::CheckBox, C::ShowFpsBox},
               .places = {.dialogLoad = 12, .dialogStore = 19, .help = 19}},
};

std::uint8_t PlaceIn(const SettingRow& row, SettingSequence sequence, std::size_t index) {
  switch (sequence) {
    case SettingSequence::Load: return static_cast<std::uint8_t>(index);
    case SettingSequence::DialogLoad: return row.places.dialogLoad;
    case SettingSequence::DialogStore: return row.places.dialogStore;
    case SettingSequence::Help: return row.places.help;
  }
  return 0;
}

// Each sequence puts every row in a place of its own.
constexpr bool EachSequenceHoldsEveryRowOnce() {
  for (auto place : {&SettingPlaces::dialogLoad, &SettingPlaces::dialogStore, &SettingPlaces::help}) {
    std::array<bool, kRows.size()> taken{};
    for (const SettingRow& row : kRows) {
      const std::size_t at = row.places.*place;
      if (at >= taken.size() || taken[at]) return false;
      taken[at] = true;
    }
  }
  return true;
}
static_assert(EachSequenceHoldsEveryRowOnce());

using Sequence = std::array<const SettingRow*, kRows.size()>;

Sequence Sorted(SettingSequence sequence) {
  Sequence rows;
  for (std::size_t i = 0; i < kRows.size(); ++i) rows[PlaceIn(kRows[i], sequence, i)] = &kRows[i];
  return rows;
}

}  // namespace

std::span<const SettingRow> SettingTable() { return kRows; }

const SettingRow* FindSetting(std::string_view key) {
  const auto it = std::find_if(kRows.begin(), kRows.end(), [&](const SettingRow& row) { return row.key == key; });
  return it == kRows.end() ? nullptr : &*it;
}

std::size_t SettingIndex(const SettingRow& row) { return static_cast<std::size_t>(&row - kRows.data()); }

std::span<const SettingRow* const> SettingsIn(SettingSequence sequence) {
  static const std::array<Sequence, 4> sequences{Sorted(SettingSequence::Load), Sorted(SettingSequence::DialogLoad),
                                                 Sorted(SettingSequence::DialogStore), Sorted(SettingSequence::Help)};
  return sequences[static_cast<std::size_t>(sequence)];
}

}  // namespace sq
