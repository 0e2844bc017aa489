// The xscreensaver settings file (packaging/linux/starquill.xml), written by hand,
// against the settings table's options: every control passes an option the program
// accepts, with its row's range and default, every option has a control, and the
// program renders with every control at each of its values.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>
#include <set>

#include "launcher/SettingOptions.h"
#include "platform/qt/ColorNames.h"
#include "tests/qt/ProgramRun.h"

namespace sq::qt {
namespace {

struct Control {
  QString tag;  // number, boolean, string, select, command
  QXmlStreamAttributes attributes;
  std::vector<QString> optionArgs;  // a select's options' arg-set ("" for the default)

  QString Attribute(const char* name) const { return attributes.value(QLatin1String(name)).toString(); }
};

struct SettingsFile {
  QString name;
  std::vector<Control> controls;
};

SettingsFile ReadSettingsFile() {
  SettingsFile file;
  QFile xml(QStringLiteral(STARQUILL_SOURCE_DIR "/packaging/linux/starquill.xml"));
  EXPECT_TRUE(xml.open(QIODevice::ReadOnly));
  QXmlStreamReader reader(&xml);
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    const QString tag = reader.name().toString();
    if (tag == QLatin1String("screensaver")) {
      file.name = reader.attributes().value(QLatin1String("name")).toString();
    } else if (tag == QLatin1String("option")) {
      file.controls.back().optionArgs.push_back(reader.attributes().value(QLatin1String("arg-set")).toString());
    } else if (tag != QLatin1String("hgroup") && tag != QLatin1String("vgroup") &&
               tag != QLatin1String("_description")) {
      file.controls.push_back({tag, reader.attributes(), {}});
    }
  }
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  return file;
}

// "--name %" or "--name VALUE": the option and the value.
std::pair<const SettingOption*, QString> OptionOf(const QString& arg) {
  const qsizetype space = arg.indexOf(QLatin1Char(' '));
  const QString name = arg.left(space < 0 ? arg.size() : space);
  EXPECT_TRUE(name.startsWith(QLatin1String("--"))) << arg.toStdString();
  return {FindSettingOption(name.mid(2).toStdString()), space < 0 ? QString() : arg.mid(space + 1)};
}

TEST(XScreenSaverFile, EveryControlMatchesTheSettingsTableAndEveryOptionHasAControl) {
  const SettingsFile file = ReadSettingsFile();
  EXPECT_EQ(file.name, QStringLiteral("starquill"));
  ASSERT_FALSE(file.controls.empty());
  const TSQOption defaults = DefaultOptions();
  std::set<std::string_view> offered;
  for (const Control& control : file.controls) {
    SCOPED_TRACE(control.tag.toStdString() + " " + control.Attribute("id").toStdString());
    if (control.tag == QLatin1String("command")) {
      EXPECT_EQ(control.Attribute("arg"), QStringLiteral("--root"));
    } else if (control.tag == QLatin1String("number")) {
      const auto [option, value] = OptionOf(control.Attribute("arg"));
      ASSERT_NE(option, nullptr);
      offered.insert(option->name);
      EXPECT_EQ(value, QStringLiteral("%"));
      EXPECT_EQ(option->kind, OptionKind::Number);
      EXPECT_EQ(control.Attribute("low").toInt(), option->low);
      EXPECT_EQ(control.Attribute("high").toInt(), option->high);
      EXPECT_EQ(control.Attribute("default").toStdString(), ValueText(*option, option->ValueIn(defaults)));
    } else if (control.tag == QLatin1String("boolean")) {
      // The stored default passes nothing: an "on" default is turned off with --no-NAME.
      const QString set = control.Attribute("arg-set"), unset = control.Attribute("arg-unset");
      ASSERT_TRUE(set.isEmpty() != unset.isEmpty());
      const bool defaultOn = set.isEmpty();
      const QString arg = defaultOn ? unset : set;
      ASSERT_EQ(arg.startsWith(QLatin1String("--no-")), defaultOn);
      const SettingOption* option = FindSettingOption(arg.mid(defaultOn ? 5 : 2).toStdString());
      ASSERT_NE(option, nullptr);
      offered.insert(option->name);
      EXPECT_EQ(option->kind, OptionKind::Switch);
      EXPECT_EQ(option->ValueIn(defaults).number != 0, defaultOn);
    } else if (control.tag == QLatin1String("select")) {
      EXPECT_EQ(std::count(control.optionArgs.begin(), control.optionArgs.end(), QString()), 1);
      std::set<const SettingOption*> options;
      for (const QString& arg : control.optionArgs) {
        if (arg.isEmpty()) continue;
        const auto [option, value] = OptionOf(arg);
        ASSERT_NE(option, nullptr) << arg.toStdString();
        options.insert(option);
        const std::optional<OptionValue> read = ReadOptionValue(*option, value.toStdString(), QtColorByName);
        ASSERT_TRUE(read) << arg.toStdString();
        // The default is the option without an argument, never one that repeats it.
        EXPECT_NE(*read, option->ValueIn(defaults)) << arg.toStdString();
      }
      ASSERT_EQ(options.size(), 1u);
      offered.insert((*options.begin())->name);
    } else if (control.tag == QLatin1String("string")) {
      const auto [option, value] = OptionOf(control.Attribute("arg"));
      ASSERT_NE(option, nullptr);
      offered.insert(option->name);
      EXPECT_EQ(value, QStringLiteral("%"));
      EXPECT_EQ(option->kind, OptionKind::Text);
    } else {
      ADD_FAILURE() << "unexpected tag";
    }
  }
  for (const SettingOption& option : SettingOptionTable())
    EXPECT_TRUE(offered.count(option.name)) << "no control for --" << option.name;
}

// A value as xscreensaver puts it into a `%` argument: as it is when the shell would take
// it as one word, else in double quotes, with `!`, `"` and `$` behind a backslash.
QString ShellQuoted(const QString& value) {
  static const QString kSpecial = QStringLiteral("'#%&()*");
  bool quote = value.isEmpty();
  QString quoted;
  for (const QChar c : value) {
    if (c == QLatin1Char('!') || c == QLatin1Char('"') || c == QLatin1Char('$')) {
      quote = true;
      quoted += QLatin1Char('\\');
    } else if (c.unicode() <= ' ' || c.unicode() >= 127 || kSpecial.contains(c)) {
      quote = true;
    }
    quoted += c;
  }
  return quote ? QLatin1Char('"') + quoted + QLatin1Char('"') : value;
}

// The programs-line words each control can give, as xscreensaver writes them: a number
// at its low, high and default value; a Boolean set and unset; each option of a select;
// a text and an empty text (which gives nothing).
std::vector<QString> WordsOf(const Control& control) {
  const auto with = [](const QString& arg, const QString& value) {
    return QString(arg).replace(QLatin1Char('%'), ShellQuoted(value));
  };
  if (control.tag == QLatin1String("number")) {
    const QString arg = control.Attribute("arg");
    return {with(arg, control.Attribute("low")), with(arg, control.Attribute("high")),
            with(arg, control.Attribute("default"))};
  }
  if (control.tag == QLatin1String("boolean")) return {control.Attribute("arg-set") + control.Attribute("arg-unset"), {}};
  if (control.tag == QLatin1String("select")) return control.optionArgs;
  if (control.tag == QLatin1String("string")) {
    const QString arg = control.Attribute("arg");
    return {with(arg, QStringLiteral("IPAGothic")), with(arg, QStringLiteral("流れ星 <Glimmerfall> & \"quotes\" $HOME!")),
            QString()};
  }
  return {};  // the command: xscreensaver's own --root
}

// A message with a space and a quote makes xscreensaver run the whole line through the
// shell, where an unquoted `#` would begin a comment.
const QString kMessageWords = QStringLiteral("--message ") + ShellQuoted(QStringLiteral("Hello 'world'"));

// Runs the render mode with the programs-line words through `/bin/sh -c`, as
// xscreensaver runs a line that holds shell characters.
testing::ProgramResult RenderThroughShell(const testing::ProgramRunner& runner, const QString& picture,
                                          const QString& words) {
  QFile::remove(picture);
  return runner.Run(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), QStringLiteral("exec \"$0\" --render \"$1\" --size 96x64 --frames 2 ") + words,
                     QStringLiteral(STARQUILL_PROGRAM), picture});
}

TEST(XScreenSaverFile, TheProgramRendersWithEveryControlAtEachOfItsValuesThroughTheShell) {
  const SettingsFile file = ReadSettingsFile();
  std::vector<std::vector<QString>> values;
  std::size_t runs = 0;
  for (const Control& control : file.controls) {
    values.push_back(WordsOf(control));
    runs = std::max(runs, values.back().size());
  }
  ASSERT_GT(runs, 0u);
  // Run k sets every control to its value k (round and round): each value is passed at
  // least once, in as few runs as the control with the most values needs.
  const testing::ProgramRunner runner;
  const QString picture = runner.Path(QStringLiteral("frame.png"));
  for (std::size_t k = 0; k < runs; ++k) {
    QStringList words;
    for (const auto& controlValues : values)
      if (!controlValues.empty()) words += controlValues[k % controlValues.size()];
    words += kMessageWords;
    SCOPED_TRACE(words.join(' ').toStdString());
    const testing::ProgramResult result = RenderThroughShell(runner, picture, words.join(' '));
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.err.toStdString(), "");
    EXPECT_EQ(QImage(picture).size(), QSize(96, 64));
  }
}

// Each colour a select offers arrives whole through the shell and colours the picture:
// the background fills most of it; the stars (near ones, without the fading) and the
// message are drawn in the star colour.
TEST(XScreenSaverFile, EachColourChoiceTakesEffectThroughTheShell) {
  const testing::ProgramRunner runner;
  const QString picture = runner.Path(QStringLiteral("frame.png"));
  int colours = 0;
  for (const Control& control : ReadSettingsFile().controls) {
    for (const QString& arg : control.optionArgs) {
      if (arg.isEmpty()) continue;  // the default: no option
      const auto [option, value] = OptionOf(arg);
      if (option == nullptr || option->kind != OptionKind::Color) continue;
      SCOPED_TRACE(arg.toStdString());
      ++colours;
      const std::optional<OptionValue> color = ReadOptionValue(*option, value.toStdString(), QtColorByName);
      ASSERT_TRUE(color);
      // The settings hold colours as 0x00BBGGRR.
      const QRgb expected = qRgb(color->number & 0xFF, color->number >> 8 & 0xFF, color->number >> 16 & 0xFF);
      const testing::ProgramResult result =
          RenderThroughShell(runner, picture, arg + " --stars 2000 --no-dissolve --characters none " + kMessageWords);
      ASSERT_EQ(result.code, 0) << result.err.toStdString();
      const QImage image = QImage(picture).convertToFormat(QImage::Format_RGB32);
      std::map<QRgb, int> count;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++count[image.pixel(x, y)];
      if (option->name == "background") {
        const auto most = std::max_element(count.begin(), count.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        EXPECT_EQ(most->first, expected);
      } else {
        EXPECT_GT(count[expected], 0);
      }
    }
  }
  EXPECT_GT(colours, 0) << "no colour choice in the file";
}

}  // namespace
}  // namespace sq::qt
