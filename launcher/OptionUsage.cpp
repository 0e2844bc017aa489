// The setting options' usage text.
#include "launcher/OptionUsage.h"

#include <algorithm>
#include <string_view>

namespace sq {

namespace {

// The column where the explanations start, and the width they wrap at.
constexpr std::size_t kHelpColumn = 26;
constexpr std::size_t kLineWidth = 80;

// Joins two words that a line break must not part.
constexpr char kGlue = '\x01';

// Appends `words` to `line` from the help column on, wrapping at spaces (not at glue).
void AppendWrapped(std::string& text, std::string line, std::string_view words) {
  while (!words.empty()) {
    std::size_t take = words.size();
    if (line.size() + take > kLineWidth) {
      const std::size_t space = words.rfind(' ', kLineWidth - line.size());
      take = space == std::string_view::npos || space == 0 ? words.find(' ') : space;
      if (take == std::string_view::npos) take = words.size();
    }
    std::string part(words.substr(0, take));
    std::replace(part.begin(), part.end(), kGlue, ' ');
    text += line + part + "\n";
    words.remove_prefix(std::min(words.size(), take + 1));
    line.assign(kHelpColumn, ' ');
  }
}

std::string Accepts(const SettingOption& option) {
  switch (option.kind) {
    case OptionKind::Number:
      return std::to_string(option.low) + kGlue + "to" + kGlue + std::to_string(option.high) + "; ";
    case OptionKind::Color:
      return "#RRGGBB or a colour name; ";
    case OptionKind::Characters:
      return "mirel, tovi, both or none; ";
    case OptionKind::Text:
      return (option.low > 0 ? std::to_string(option.low) + " to " : "up to ") + std::to_string(option.high) +
             " characters; ";
    case OptionKind::Switch:
      break;
  }
  return {};
}

// What the option does and accepts, and its default, with glue where a line must not
// break.
std::string GluedExplanation(const SettingOption& option, const TSQOption& defaults) {
  return std::string(option.help) + " (" + Accepts(option) + "default" + kGlue +
         ValueText(option, option.ValueIn(defaults)) + ")";
}

}  // namespace

std::string OptionSynopsis(const SettingOption& option) {
  const std::string name = "--" + std::string(option.name);
  switch (option.kind) {
    case OptionKind::Number:
      return name + " N";
    case OptionKind::Switch:
      return name + ", --no-" + std::string(option.name);
    case OptionKind::Color:
      return name + " COLOR";
    case OptionKind::Characters:
      return name + " WHO";
    case OptionKind::Text:
      return name + " TEXT";
  }
  return name;
}

std::string OptionExplanation(const SettingOption& option) {
  std::string text = GluedExplanation(option, DefaultOptions());
  std::replace(text.begin(), text.end(), kGlue, ' ');
  return text;
}

std::string SettingOptionsUsage() {
  const TSQOption defaults = DefaultOptions();
  std::string text;
  for (const SettingOption& option : SettingOptionTable()) {
    std::string line = "  " + OptionSynopsis(option);
    if (line.size() + 2 <= kHelpColumn) {
      line.resize(kHelpColumn, ' ');
    } else {
      text += line + "\n";
      line.assign(kHelpColumn, ' ');
    }
    AppendWrapped(text, line, GluedExplanation(option, defaults));
  }
  return text;
}

}  // namespace sq
