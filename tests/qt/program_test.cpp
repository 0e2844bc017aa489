// The Linux program as a user runs it: --help and --version, a bad option (in English
// in a Japanese locale too), no display, and a setting option against the stored
// setting in a rendered frame.
#include <gtest/gtest.h>

#include <QImage>

#include <map>

#include "platform/qt/Usage.h"
#include "tests/qt/ProgramRun.h"

namespace sq::qt {
namespace {

using testing::ProgramResult;
using testing::ProgramRunner;

std::string Text(const QByteArray& bytes) { return bytes.toStdString(); }

TEST(Program, HelpAndVersionPrintOnStandardOutputWithCodeZero) {
  const ProgramRunner runner;
  for (const QStringList& arguments : {QStringList{"--help"}, QStringList{"/s", "--fps", "--help"}}) {
    const ProgramResult help = runner.Run(arguments);
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(Text(help.out), UsageText());
    EXPECT_EQ(Text(help.err), "");
  }
  const ProgramResult version = runner.Run({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(Text(version.out), "starquill " STARQUILL_PROJECT_VERSION "\n");
  EXPECT_EQ(Text(version.err), "");
}

TEST(Program, ABadOptionIsOneLineOnStandardErrorAndCodeOneWithoutAWindowOrFile) {
  ProgramRunner runner;
  // No display either: a bad option ends the program before it would need one.
  runner.Environment().remove(QStringLiteral("DISPLAY"));
  runner.Environment().remove(QStringLiteral("QT_QPA_PLATFORM"));
  const QString picture = runner.Path(QStringLiteral("frame.png"));
  const struct {
    QStringList arguments;
    std::string line;
  } cases[] = {
      {{"/s", "--stars", "5"}, "starquill: --stars: '5' is not a whole number from 100 to 2000\n"},
      {{"--root", "--background", "nocolour", "--window-id", "0x10"},
       "starquill: --background: 'nocolour' is not a colour, #RRGGBB or a colour name\n"},
      {{"--render", picture, "--size", "8x8", "--characters"},
       "starquill: --characters needs a value: mirel, tovi, both or none\n"},
      {{"--render", picture, "--size", "8x8", "--frobnicate"},
       "starquill: unknown option --frobnicate (starquill --help lists the options)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const ProgramResult result = runner.Run(c.arguments);
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(Text(result.err), c.line);
    EXPECT_EQ(Text(result.out), "");
    EXPECT_FALSE(QFile::exists(picture));
  }
}

// The command line speaks English whatever the user's language.
TEST(Program, HelpAndCommandLineErrorsStayEnglishInAJapaneseLocale) {
  ProgramRunner runner;
  runner.Environment().remove(QStringLiteral("LC_ALL"));
  runner.Environment().remove(QStringLiteral("LC_MESSAGES"));
  runner.Environment().insert(QStringLiteral("LANGUAGE"), QStringLiteral("ja"));
  runner.Environment().insert(QStringLiteral("LANG"), QStringLiteral("ja_JP.UTF-8"));
  const ProgramResult help = runner.Run({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(Text(help.out), UsageText());
  const ProgramResult bad = runner.Run({"/s", "--stars", "5"});
  EXPECT_EQ(bad.code, 1);
  EXPECT_EQ(Text(bad.err), "starquill: --stars: '5' is not a whole number from 100 to 2000\n");
}

TEST(Program, WithoutADisplayEveryWindowedModeSaysWhichItTriedAndTheRenderStillWorks) {
  ProgramRunner runner;
  runner.Environment().remove(QStringLiteral("QT_QPA_PLATFORM"));
  runner.Environment().remove(QStringLiteral("DISPLAY"));
  const std::string noDisplay = "starquill: no X display: DISPLAY is not set (or give --display NAME)\n";
  for (const QStringList& arguments :
       {QStringList{"/s"}, QStringList{"/c"}, QStringList{}, QStringList{"/p", "5"}, QStringList{"--root", "--fps"}}) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const ProgramResult result = runner.Run(arguments);
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(Text(result.err), noDisplay);
  }
  // The settings dialog says that it does not use setting options.
  ProgramResult config = runner.Run({"/c", "--stars", "200"});
  EXPECT_EQ(config.code, 1);
  EXPECT_EQ(Text(config.err),
            "starquill: the settings dialog shows the stored settings; the setting options are not used\n" + noDisplay);

  // A display that is named but cannot be opened: from the environment or the argument.
  runner.Environment().insert(QStringLiteral("DISPLAY"), QStringLiteral(":65531"));
  ProgramResult result = runner.Run({"/s"});
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(Text(result.err), "starquill: cannot open the X display ':65531'\n");
  for (const char* displaySwitch : {"--display", "-display"}) {
    result = runner.Run({"--window-id", "0x10", displaySwitch, ":65532", "--stars", "100"});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(Text(result.err), "starquill: cannot open the X display ':65532'\n");
  }

  const QString picture = runner.Path(QStringLiteral("frame.png"));
  result = runner.Run({"--render", picture, "--size", "16x8", "--fps"});
  EXPECT_EQ(result.code, 0) << Text(result.err);
  EXPECT_EQ(QImage(picture).size(), QSize(16, 8));
}

// How many pixels of each colour (0xRRGGBB) a picture has.
std::map<QRgb, int> Colors(const QString& file) {
  const QImage image = QImage(file).convertToFormat(QImage::Format_RGB32);
  std::map<QRgb, int> count;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++count[image.pixel(x, y) & 0xFFFFFFu];
  return count;
}

TEST(Program, AnOptionBeatsTheStoredSettingAndTheStoredSettingCountsWithoutOne) {
  ProgramRunner runner;
  // A red background (0x0000FF as the settings store colours), no stars, no characters.
  runner.StoreSettings("BackColor=255\nNumStars=-1\nFlyingChars=-1\n");
  const QString picture = runner.Path(QStringLiteral("frame.png"));
  const QStringList render{"--render", picture, "--size", "64x48", "--frames", "3"};
  const int all = 64 * 48;

  ProgramResult result = runner.Run(render);
  ASSERT_EQ(result.code, 0) << Text(result.err);
  EXPECT_EQ(Colors(picture), (std::map<QRgb, int>{{0xFF0000u, all}}));

  result = runner.Run(render + QStringList{"--background", "lime"});
  ASSERT_EQ(result.code, 0) << Text(result.err);
  EXPECT_EQ(Colors(picture), (std::map<QRgb, int>{{0x00FF00u, all}}));

  // Stars from the option, on the stored background.
  result = runner.Run(render + QStringList{"--stars", "2000", "--star-color", "#FFFF00", "--no-dissolve"});
  ASSERT_EQ(result.code, 0) << Text(result.err);
  const std::map<QRgb, int> colors = Colors(picture);
  EXPECT_GT(colors.at(0xFF0000u), all / 2);
  EXPECT_GT(colors.count(0xFFFF00u), 0u);
}

}  // namespace
}  // namespace sq::qt
