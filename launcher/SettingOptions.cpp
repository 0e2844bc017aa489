// The setting options' table and the rules that read and apply their values.
#include "launcher/SettingOptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "dialog/ControlRanges.h"

namespace sq {

namespace {

using K = OptionKind;

// The font picker sets no size limit of its own; these keep a size a font can have.
constexpr std::int32_t kFontSizeMin = 1;
constexpr std::int32_t kFontSizeMax = 512;
constexpr std::int32_t kCharsetMax = 255;
// The longest face name a text renderer is asked for.
constexpr std::int32_t kFontNameMaxLength = 256;

constexpr std::array<std::string_view, 4> kCharacterNames{"none", "mirel", "tovi", "both"};

OptionValue Number(std::int64_t n) { return OptionValue{n, {}}; }

template <std::uint8_t Bit>
OptionValue ReadStyle(const TSQOption& o) {
  return Number((o.TextFont.Style & Bit) != 0);
}

template <std::uint8_t Bit>
void WriteStyle(TSQOption& o, const OptionValue& v) {
  o.TextFont.Style = static_cast<std::uint8_t>(v.number != 0 ? o.TextFont.Style | Bit : o.TextFont.Style & ~Bit);
}

std::int32_t Int(const OptionValue& v) { return static_cast<std::int32_t>(v.number); }

const SettingOption kTable[] = {
    // Background and camera.
    {"warp-speed", "WarpSpeed", K::Number, kWarpSpeedRange.min, kWarpSpeedRange.max,
     "flight speed of the stars",
     [](const TSQOption& o) { return Number(o.WarpSpeed); },
     [](TSQOption& o, const OptionValue& v) { o.WarpSpeed = Int(v); }},
    {"camera-turn", "RotSpeed", K::Number, kRotSpeedRange.min, kRotSpeedRange.max,
     "camera turn, to the left below 0: a speed, or an angle with --no-camera-spin",
     [](const TSQOption& o) { return Number(o.RotSpeed); },
     [](TSQOption& o, const OptionValue& v) { o.RotSpeed = Int(v); }},
    {"camera-spin", "IsRotSpeed", K::Switch, 0, 1,
     "the camera keeps turning (off: it holds the --camera-turn angle)",
     [](const TSQOption& o) { return Number(o.IsRotSpeed); },
     [](TSQOption& o, const OptionValue& v) { o.IsRotSpeed = v.number != 0; }},
    {"dissolve", "Dissolve", K::Switch, 0, 1, "distant stars fade into the background",
     [](const TSQOption& o) { return Number(o.Dissolve); },
     [](TSQOption& o, const OptionValue& v) { o.Dissolve = v.number != 0; }},
    {"camera-shake", "CameraShake", K::Switch, 0, 1, "the camera bobs up and down",
     [](const TSQOption& o) { return Number(o.CameraShake); },
     [](TSQOption& o, const OptionValue& v) { o.CameraShake = v.number != 0; }},
    {"stars", "NumStars", K::Number, kNumStarsMin, kNumStarsMax, "number of stars",
     [](const TSQOption& o) { return Number(o.NumStars); },
     [](TSQOption& o, const OptionValue& v) { o.NumStars = Int(v); }},
    {"star-color", "LineColor", K::Color, 0, 0, "colour of the stars, the message and the frame rate",
     [](const TSQOption& o) { return Number(o.LineColor); },
     [](TSQOption& o, const OptionValue& v) { o.LineColor = static_cast<std::uint32_t>(v.number); }},
    {"background", "BackColor", K::Color, 0, 0, "background colour",
     [](const TSQOption& o) { return Number(o.BackColor); },
     [](TSQOption& o, const OptionValue& v) { o.BackColor = static_cast<std::uint32_t>(v.number); }},
    // Characters.
    {"orbit-radius", "MirelRadius", K::Number, kMirelRadiusRange.min, kMirelRadiusRange.max,
     "radius of the characters' orbit",
     [](const TSQOption& o) { return Number(o.MirelRadius); },
     [](TSQOption& o, const OptionValue& v) { o.MirelRadius = Int(v); }},
    {"orbit-turn", "MirelRotSpd", K::Number, kMirelRotRange.min, kMirelRotRange.max,
     "orbit of the characters, to the left below 0: a speed, or an angle with --no-orbit-spin",
     [](const TSQOption& o) { return Number(o.MirelRotSpd); },
     [](TSQOption& o, const OptionValue& v) { o.MirelRotSpd = Int(v); }},
    {"orbit-spin", "IsMirelRot", K::Switch, 0, 1,
     "the characters keep circling (off: they hold the --orbit-turn angle)",
     [](const TSQOption& o) { return Number(o.IsMirelRot); },
     [](TSQOption& o, const OptionValue& v) { o.IsMirelRot = v.number != 0; }},
    {"characters", "FlyingChars", K::Characters, kFlightCharNone, kFlightCharLast, "who flies",
     [](const TSQOption& o) { return Number(o.FlyingChars); },
     [](TSQOption& o, const OptionValue& v) { o.FlyingChars = Int(v); }},
    // The message.
    {"show-message", "MessageShow", K::Switch, 0, 1, "the message scrolls across the picture",
     [](const TSQOption& o) { return Number(o.MessageShow); },
     [](TSQOption& o, const OptionValue& v) { o.MessageShow = v.number != 0; }},
    {"message", "MessageText", K::Text, 0, kMessageTextMaxLength, "the message; shows it too",
     [](const TSQOption& o) { return OptionValue{0, o.MessageText}; },
     [](TSQOption& o, const OptionValue& v) {
       o.MessageText = v.text;
       o.MessageShow = true;
     }},
    {"font", "TextName", K::Text, 1, kFontNameMaxLength, "font of the message and the frame rate",
     [](const TSQOption& o) { return OptionValue{0, o.TextFont.Name}; },
     [](TSQOption& o, const OptionValue& v) { o.TextFont.Name = v.text; }},
    {"font-size", "TextSize", K::Number, kFontSizeMin, kFontSizeMax, "font size in points",
     [](const TSQOption& o) { return Number(o.TextFont.Size); },
     [](TSQOption& o, const OptionValue& v) { o.TextFont.Size = Int(v); }},
    {"bold", "TextStyle", K::Switch, 0, 1, "bold font", ReadStyle<fsBold>, WriteStyle<fsBold>},
    {"italic", "TextStyle", K::Switch, 0, 1, "italic font", ReadStyle<fsItalic>, WriteStyle<fsItalic>},
    {"underline", "TextStyle", K::Switch, 0, 1, "underlined font", ReadStyle<fsUnderline>, WriteStyle<fsUnderline>},
    {"strike-out", "TextStyle", K::Switch, 0, 1, "struck-out font", ReadStyle<fsStrikeOut>,
     WriteStyle<fsStrikeOut>},
    {"charset", "TextSet", K::Number, 0, kCharsetMax, "character set of the font",
     [](const TSQOption& o) { return Number(o.TextFont.Charset); },
     [](TSQOption& o, const OptionValue& v) { o.TextFont.Charset = static_cast<std::uint8_t>(v.number); }},
    {"message-speed", "TextSpeed", K::Number, kTextSpeedRange.min, kTextSpeedRange.max,
     "speed of the message",
     [](const TSQOption& o) { return Number(o.TextSpeed); },
     [](TSQOption& o, const OptionValue& v) { o.TextSpeed = Int(v); }},
    // The frame-rate readout.
    {"fps", "ShowFPS", K::Switch, 0, 1, "frame rate in the top left corner",
     [](const TSQOption& o) { return Number(o.ShowFPS); },
     [](TSQOption& o, const OptionValue& v) { o.ShowFPS = v.number != 0; }},
};

// Whole decimal digits with an optional "-": no blanks, no "+", nothing after.
std::optional<std::int32_t> ReadDecimal(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A colour as 0x00RRGGBB: "#RRGGBB", else a name the platform knows.
std::optional<std::uint32_t> ReadColor(std::string_view text, const ColorLookup& lookup) {
  if (text.empty()) return std::nullopt;
  if (text.front() == '#') {
    if (text.size() != 7) return std::nullopt;
    std::uint32_t rgb = 0;
    for (char c : text.substr(1)) {
      const int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      rgb = rgb << 4 | static_cast<std::uint32_t>(d);
    }
    return rgb;
  }
  if (!lookup) return std::nullopt;
  const std::optional<std::uint32_t> rgb = lookup(text);
  if (!rgb || *rgb > 0xFFFFFFu) return std::nullopt;
  return rgb;
}

// The settings keep colours as 0x00BBGGRR: red and blue trade places either way.
std::uint32_t SwapRedBlue(std::uint32_t c) { return (c & 0x00FF00u) | (c & 0xFFu) << 16 | (c >> 16 & 0xFFu); }

// The bytes of a UTF-8 sequence that starts with `lead`; 0 for a byte no sequence
// starts with.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return lead < 0xF5 ? 4 : 0;
}

// Characters of UTF-8 text; nothing when the text is not UTF-8.
std::optional<std::size_t> Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = SequenceLength(lead);
    if (length == 0 || i + length > text.size()) return std::nullopt;
    std::uint32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      point = point << 6 | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and points beyond U+10FFFF are no characters.
    constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return std::nullopt;
    i += length;
  }
  return count;
}

}  // namespace

std::span<const SettingOption> SettingOptionTable() { return kTable; }

const SettingOption* FindSettingOption(std::string_view name) {
  const auto it =
      std::find_if(std::begin(kTable), std::end(kTable), [&](const SettingOption& o) { return o.name == name; });
  return it == std::end(kTable) ? nullptr : &*it;
}

std::optional<OptionValue> ReadOptionValue(const SettingOption& option, std::string_view text,
                                           const ColorLookup& lookup) {
  switch (option.kind) {
    case K::Number: {
      const std::optional<std::int32_t> n = ReadDecimal(text);
      if (!n || *n < option.low || *n > option.high) return std::nullopt;
      return Number(*n);
    }
    case K::Switch:
      if (text == "on") return Number(1);
      if (text == "off") return Number(0);
      return std::nullopt;
    case K::Color: {
      const std::optional<std::uint32_t> rgb = ReadColor(text, lookup);
      if (!rgb) return std::nullopt;
      return Number(SwapRedBlue(*rgb));
    }
    case K::Characters: {
      const auto it = std::find(kCharacterNames.begin(), kCharacterNames.end(), text);
      if (it == kCharacterNames.end()) return std::nullopt;
      return Number((it - kCharacterNames.begin()) + kFlightCharNone);
    }
    case K::Text: {
      const std::optional<std::size_t> length = Utf8Length(text);
      if (!length || *length < static_cast<std::size_t>(option.low) || *length > static_cast<std::size_t>(option.high))
        return std::nullopt;
      return OptionValue{0, std::string(text)};
    }
  }
  return std::nullopt;
}

std::string AcceptedValues(const SettingOption& option) {
  switch (option.kind) {
    case K::Number:
      return "a whole number from " + std::to_string(option.low) + " to " + std::to_string(option.high);
    case K::Switch:
      return "no value (--" + std::string(option.name) + " or --no-" + std::string(option.name) + ")";
    case K::Color:
      return "a colour, #RRGGBB or a colour name";
    case K::Characters:
      return "mirel, tovi, both or none";
    case K::Text:
      return (option.low > 0 ? "a text of " + std::to_string(option.low) + " to " : "a text of up to ") +
             std::to_string(option.high) + " characters";
  }
  return {};
}

std::string ValueText(const SettingOption& option, const OptionValue& value) {
  switch (option.kind) {
    case K::Number:
      return std::to_string(value.number);
    case K::Switch:
      return value.number != 0 ? "on" : "off";
    case K::Color: {
      const std::uint32_t rgb = SwapRedBlue(static_cast<std::uint32_t>(value.number));
      char text[8];
      std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb));
      return text;
    }
    case K::Characters: {
      const std::int64_t index = value.number - kFlightCharNone;
      return index >= 0 && index < static_cast<std::int64_t>(kCharacterNames.size())
                 ? std::string(kCharacterNames[static_cast<std::size_t>(index)])
                 : std::to_string(value.number);
    }
    case K::Text:
      return value.text;
  }
  return {};
}

void ApplySettingChanges(std::span<const SettingChange> changes, TSQOption& options) {
  for (const SettingChange& change : changes) change.option->write(options, change.value);
}

}  // namespace sq
