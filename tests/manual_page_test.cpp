// The manual page's list of setting options (packaging/linux/starquill.6) against the
// settings table: the same options in the same order as --help, each with its value
// form, what it does, what it accepts and its default.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "launcher/OptionUsage.h"
#include "launcher/SettingOptions.h"

namespace sq {
namespace {

struct PageEntry {
  std::string synopsis;     // the .TP line
  std::string description;  // the lines after it, joined with spaces
};

// The text as the reader sees it: font changes dropped, escaped characters plain.
std::string Plain(const std::string& troff) {
  std::string text;
  for (std::size_t i = 0; i < troff.size(); ++i) {
    if (troff[i] != '\\' || i + 1 == troff.size()) {
      text += troff[i];
    } else if (troff[i + 1] == 'f' && i + 2 < troff.size()) {
      i += 2;  // \fB, \fI, \fP, \fR
    } else {
      text += troff[i + 1] == 'e' ? '\\' : troff[i + 1];  // \- and \e
      ++i;
    }
  }
  return text;
}

// The entries of the page's "Setting options" section, in order.
std::vector<PageEntry> SettingOptionEntries() {
  std::ifstream page(STARQUILL_SOURCE_DIR "/packaging/linux/starquill.6");
  EXPECT_TRUE(page.is_open());
  std::vector<PageEntry> entries;
  bool inSection = false, afterTag = false;
  std::string line;
  while (std::getline(page, line)) {
    if (line.starts_with(".SS") || line.starts_with(".SH")) {
      inSection = line == ".SS Setting options";
      continue;
    }
    if (!inSection) continue;
    if (line == ".TP") {
      entries.emplace_back();
      afterTag = true;
    } else if (afterTag) {
      entries.back().synopsis = Plain(line);
      afterTag = false;
    } else if (!entries.empty() && !line.starts_with(".")) {
      std::string& description = entries.back().description;
      description += (description.empty() ? "" : " ") + Plain(line);
    }
  }
  return entries;
}

bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) > 0x7F) return false;
  }
  return true;
}

TEST(ManualPage, ListsEverySettingOptionAsTheUsageDoes) {
  const std::vector<PageEntry> entries = SettingOptionEntries();
  const std::span<const SettingOption> options = SettingOptionTable();
  ASSERT_EQ(entries.size(), options.size()) << "the page lists other options than the program";
  const TSQOption defaults = DefaultOptions();
  for (std::size_t i = 0; i < options.size(); ++i) {
    const SettingOption& option = options[i];
    SCOPED_TRACE(option.name);
    EXPECT_EQ(entries[i].synopsis, OptionSynopsis(option));
    std::string expected = OptionExplanation(option) + ".";
    expected[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(expected[0])));
    const std::string defaultText = ValueText(option, option.ValueIn(defaults));
    if (IsAscii(defaultText)) {
      EXPECT_EQ(entries[i].description, expected);
    } else {
      // The page is ASCII: it names such a default in words.
      const std::string upToDefault = expected.substr(0, expected.rfind("default ") + 8);
      EXPECT_TRUE(entries[i].description.starts_with(upToDefault)) << entries[i].description;
      EXPECT_TRUE(entries[i].description.ends_with(").")) << entries[i].description;
    }
  }
}

}  // namespace
}  // namespace sq
