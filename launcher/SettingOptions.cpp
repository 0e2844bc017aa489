// The setting options, gathered from the settings table, and the rules that read and
// apply their values.
#include "launcher/SettingOptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <vector>

#include "settings/SettingTable.h"

namespace sq {

namespace {

using K = OptionKind;

// The values -1 to 2 of the characters setting, by name.
constexpr std::array<std::string_view, 4> kCharacterNames{"none", "mirel", "tovi", "both"};

// Flattens the settings table into one list of options, built on first use, and converts their
// values between command-line text and the stored number or text. FindSettingOption gives the
// option for a name, ReadOptionValue checks a text against it and makes the value, and
// ApplySettingChanges lays such values over a settings record through Apply. An option with a bit
// works on that part of its setting's number and reads as 0 or 1; one without works on the whole
// field. Colours change byte order on the way in and out.
OptionValue Number(std::int32_t n) { return OptionValue{n, {}}; }

// The options of every row, in the table's help sequence.
std::vector<SettingOption> CollectOptions() {
  std::vector<SettingOption> options;
  for (const SettingRow* row : SettingsIn(SettingSequence::Help)) {
    for (const OptionSpec& optionSpec : row->options) {
      // A nameless spec is left out, so looking up an empty name finds nothing.
      if (optionSpec.name.empty()) continue;
      // The row's range describes the whole number, so an option that works on a bit of it gets 0
      // to 1 instead.
      const SettingRange range = optionSpec.bit != 0 ? SettingRange{0, 1} : row->range;
      // The option points at the row and the spec rather than copying them, so both must stay in
      // place as long as the list is used.
      options.push_back({optionSpec.name, optionSpec.kind, range.low, range.high, optionSpec.help, row, &optionSpec});
    }
  }
  return options;
}

const std::vector<SettingOption>& Options() {
  // Built once and const from then on, so pointers and spans into the list stay valid between
  // calls.
  static const std::vector<SettingOption> options = CollectOptions();
  return options;
}

// Whole decimal digits with an optional "-": no blanks, no "+", nothing after.
std::optional<std::int32_t> ReadDecimal(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "12a" parses as 12 and is
  // refused only because the end was not reached. A number too large for 32 bits comes back as an
  // error in ec.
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
      // Each digit pushes the earlier ones up four bits: "#12AB00" passes through 0x1, 0x12 and
      // 0x12A and ends as 0x12AB00.
      rgb = rgb << 4 | static_cast<std::uint32_t>(d);
    }
    return rgb;
  }
  // Calling an empty std::function throws, so without a lookup every name is simply unknown.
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
  // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start overlong forms.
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
    // The length check comes before the inner loop, which reads the following bytes without a
    // bounds check of its own.
    if (length == 0 || i + length > text.size()) return std::nullopt;
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // E2 82 AC starts with 2, becomes 0x82 and then 0x20AC, one character.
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

OptionValue SettingOption::ValueIn(const TSQOption& options) const {
  const OptionValue value = FieldValue(*setting, options);
  // The comparison turns the masked bit into 0 or 1: with the bit 4, a stored 6 gives 1 and a
  // stored 3 gives 0.
  return optionSpec->bit != 0 ? Number((value.number & optionSpec->bit) != 0) : value;
}

void SettingOption::Apply(TSQOption& options, const OptionValue& value) const {
  if (optionSpec->bit != 0) {
    // The current number is read first so that the setting's other bits survive: with the bit 2, a
    // stored 5 becomes 7 when switched on, and 7 becomes 5 when switched off.
    const std::int32_t bits = FieldValue(*setting, options).number;
    SetFieldValue(*setting, options, Number(value.number != 0 ? bits | optionSpec->bit : bits & ~optionSpec->bit));
  } else {
    SetFieldValue(*setting, options, value);
  }
  if (optionSpec->alsoTurnsOn != nullptr) options.*optionSpec->alsoTurnsOn = true;
}

std::span<const SettingOption> SettingOptionTable() { return Options(); }

const SettingOption* FindSettingOption(std::string_view name) {
  const std::vector<SettingOption>& options = Options();
  const auto it = std::find_if(options.begin(), options.end(), [&](const SettingOption& o) { return o.name == name; });
  return it == options.end() ? nullptr : &*it;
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
      // Parsing works in RRGGBB and the record holds BBGGRR, so "#112233" is returned as 0x332211.
      // ValueText makes the same swap backwards.
      return Number(static_cast<std::int32_t>(SwapRedBlue(*rgb)));
    }
    case K::Characters: {
      const auto it = std::find(kCharacterNames.begin(), kCharacterNames.end(), text);
      if (it == kCharacterNames.end()) return std::nullopt;
      // The position in the name list is shifted by the option's low end: with a low of -1, "none"
      // gives -1 and "tovi" gives 1.
      return Number(static_cast<std::int32_t>(it - kCharacterNames.begin()) + option.low);
    }
    case K::Text: {
      const std::optional<std::size_t> length = Utf8Length(text);
      // The limits count characters, not bytes, so a text with accents may hold more bytes than
      // the high end. Text that is not UTF-8 is refused whatever its length.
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
      // These names repeat kCharacterNames by hand; a change to one must be made in the other.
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
      // The buffer fits "#", six digits and the closing null exactly. The swap keeps only the low
      // 24 bits, so a stored number with a high byte set cannot yield more digits.
      std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb));
      return text;
    }
    case K::Characters: {
      // Subtracted in 64 bits, because the largest 32-bit number less a negative low would
      // overflow. A number outside the names is written as digits.
      const std::int64_t index = std::int64_t{value.number} - option.low;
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
  // Each change works on the record the previous one left, so options for different bits of one
  // setting add up instead of replacing each other.
  for (const SettingChange& change : changes) change.option->Apply(options, change.value);
}

std::function<void(TSQOption&)> SettingChangesOverride(std::span<const SettingChange> changes) {
  // The span is captured, not its elements: every call reads the changes as they are at that
  // moment.
  return [changes](TSQOption& options) { ApplySettingChanges(changes, options); };
}

}  // namespace sq
