// The settings form on Qt widgets: what it shows, what OK, Cancel and Esc store in the
// settings file, the star count's text rules, the store's errors, the credits box,
// the layout, the "start on idle" row over a stand-in switch, and a screenshot under
// the build tree.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <string>
#include <vector>

#include "platform/qt/SettingsForm.h"
#include "platform/qt/DialogWidgets.h"
#include "platform/qt/IdleRow.h"
#include "platform/qtbase/FileStore.h"
#include "settings/MemoryStore.h"
#include "settings/SettingsStore.h"
#include "tests/qt/ModalBox.h"
#include "text/UiText.h"

namespace sq::qt {
namespace {

using enum ControlId;
using Values = std::map<std::string, std::string>;

// The twenty values as text, exactly as an OK on an untouched first-run form leaves them in the
// file. Colours are decimal with blue in the high byte: 8388608 is 0x800000, the dark blue
// background, and 16777215 is 0xFFFFFF. Tests that start from other values copy this map and
// overwrite entries.
const Values kDefaults = {
    {"WarpSpeed", "3"},     {"RotSpeed", "5"},          {"IsRotSpeed", "1"},   {"MirelRadius", "500"},
    {"MirelRotSpd", "5"},   {"FlyingChars", "2"},       {"IsMirelRot", "1"},   {"BackColor", "8388608"},
    {"LineColor", "16777215"}, {"Dissolve", "1"},       {"NumStars", "1000"},  {"CameraShake", "1"},
    {"MessageShow", "0"},   {"MessageText", "Glimmerfall"}, {"TextSpeed", "5"}, {"TextSize", "24"},
    {"TextName", "ＭＳ ゴシック"}, {"TextSet", "1"},     {"TextStyle", "0"},    {"ShowFPS", "0"},
};

// Hands the form a store that outlives each of its opening scopes.
class BorrowedStore : public ValueStore {
 public:
  // Each call goes straight to the inner store with its result unchanged, so failures that a test
  // plants in a MemoryStore reach the form as they are.
  explicit BorrowedStore(ValueStore& inner) : inner_(inner) {}
  ReadStatus Read(std::string_view s, std::string_view n, StoredValue& out) override { return inner_.Read(s, n, out); }
  bool CreateSection(std::string_view s) override { return inner_.CreateSection(s); }
  bool OpenSection(std::string_view s) override { return inner_.OpenSection(s); }
  bool WriteString(std::string_view s, std::string_view n, std::string_view t) override {
    return inner_.WriteString(s, n, t);
  }
  bool Commit(std::string& firstUnsaved) override { return inner_.Commit(firstUnsaved); }

 private:
  // Not owned. The unique_ptr from openStore destroys only this wrapper, so the test's MemoryStore
  // keeps its contents from loading to OK and can be inspected afterwards. It must live as long as
  // a form may still open the store.
  ValueStore& inner_;
};

// Gives each test its own settings directory and a set of dialog services whose answers the test
// chooses. Services() routes boxes, pickers and the idle switch to the members below, while
// Store() and Stored() write and read the settings file around the form's own access. A test fills
// in the answers, builds a form, works its widgets, and then looks at the file and the recorded
// calls.
class SettingsFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(configHome.isValid());
    // Must be set before a path is asked for, since the helpers and the real store both find the
    // file through the configuration directory. The directory is new for each test, so no settings
    // file exists at first.
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
  }

  // The real settings file; boxes and pickers are caught.
  DialogServices Services() {
    // Starts from the real services, so openStore still reaches the settings file; only what would
    // open a window or touch the desktop is replaced. The lambdas hold the fixture and read its
    // members when called, so a test may change an answer after the form has been built, as the
    // colour and font tests do.
    DialogServices s = DialogServices::System();
    s.showCredits = [this](QWidget*, const QString& caption, const QString& text) {
      // Caption and text are joined with a bar so that one string comparison covers both.
      credits.push_back(caption + u'|' + text);
    };
    s.showError = [this](std::string_view message) { errors.emplace_back(message); };
    s.chooseColor = [this](QWidget*, std::uint32_t) { return colorAnswer; };
    s.chooseFont = [this](QWidget*, const TDFont&) { return fontAnswer; };
    s.runIdleSwitch = [this](const std::vector<std::string>& arguments) {
      switchCalls.push_back(arguments);
      // The call is recorded before it is answered. Only the exact argument list {"status"} gets
      // the status answer; turning on or off gets changeAnswer.
      return arguments == std::vector<std::string>{"status"} ? statusAnswer : changeAnswer;
    };
    s.probeIdle = [this] { return surroundings; };
    return s;
  }

  // Writes only the given names, as strings, under the Config group; the others stay missing and
  // fall to their defaults. The QSettings object writes its changes out when it is destroyed at
  // the end, so a form opened afterwards finds them.
  void Store(const Values& values) {
    QSettings ini(FileStore::DefaultPath(), QSettings::IniFormat);
    for (const auto& [name, text] : values) {
      ini.setValue(QString::fromStdString("Config/" + name), QString::fromStdString(text));
    }
  }

  // Reads the file back with a QSettings of its own instead of asking the form. A file that does
  // not exist gives an empty map, and since the whole group is returned, comparing the result also
  // catches names that should not be there.
  Values Stored() {
    Values values;
    QSettings ini(FileStore::DefaultPath(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Config"));
    for (const QString& key : ini.childKeys()) values[key.toStdString()] = ini.value(key).toString().toStdString();
    return values;
  }

  // The cast is unchecked, so the id must name one of the track bars.
  static int Slider(const SettingsForm& form, ControlId id) { return static_cast<QSlider*>(form.Control(id))->value(); }
  static bool Checked(const SettingsForm& form, ControlId id) {
    // Check boxes and radio buttons share this base class, so one helper serves both.
    return static_cast<QAbstractButton*>(form.Control(id))->isChecked();
  }
  // Labels and line edits are recognised by their type; whatever is left is cast to SpinEditBox
  // without a check, so call this only for those three kinds of control.
  static QString Text(const SettingsForm& form, ControlId id) {
    QWidget* w = form.Control(id);
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    return static_cast<SpinEditBox*>(w)->text();
  }

  QTemporaryDir configHome;
  std::vector<QString> credits;
  std::vector<std::string> errors;
  // An empty answer stands for a cancelled picker, which is also what a test gets when it sets
  // nothing.
  std::optional<std::uint32_t> colorAnswer;
  std::optional<TDFont> fontAnswer;
  // The stand-in switch: what it was run with and what it answers.
  std::vector<std::vector<std::string>> switchCalls;
  // By default the switch reports off and accepts every change, so tests about other controls get
  // a usable idle row and no errors from it.
  IdleSwitchRun statusAnswer{IdleSwitchRun::Outcome::Done, "off\n", ""};
  IdleSwitchRun changeAnswer{IdleSwitchRun::Outcome::Done, "", ""};
  // Default-constructed unless a test fills it in; it is copied to the form each time the form
  // probes.
  IdleSurroundings surroundings;
};

using Calls = std::vector<std::vector<std::string>>;

TEST_F(SettingsFormTest, FirstRunShowsTheDefaultsAndOkStoresAllTwenty) {
  // Nothing has been stored at this point, so every value checked below is a default and not
  // something read from the file.
  SettingsForm form(Services(), Language::Japanese);
  form.LoadSettings();
  EXPECT_EQ(Slider(form, WarpSpeedBar), 3);
  EXPECT_EQ(Slider(form, CameraTurnBar), 5);
  EXPECT_TRUE(Checked(form, CameraSpeedButton));
  EXPECT_FALSE(Checked(form, CameraInitialButton));
  EXPECT_EQ(Slider(form, OrbitRadiusBar), 500);
  EXPECT_EQ(Slider(form, OrbitTurnBar), 5);
  EXPECT_TRUE(Checked(form, OrbitSpeedButton));
  EXPECT_TRUE(Checked(form, FlyingBothButton));
  EXPECT_EQ(static_cast<ColorSwatch*>(form.Control(BackColorSwatch))->Color(), 0x800000u);
  EXPECT_EQ(static_cast<ColorSwatch*>(form.Control(StarColorSwatch))->Color(), 0xFFFFFFu);
  EXPECT_TRUE(Checked(form, DissolveBox));
  EXPECT_TRUE(Checked(form, ShakeBox));
  EXPECT_EQ(Text(form, StarCountSpin), "1000");
  EXPECT_FALSE(Checked(form, ShowMessageBox));
  EXPECT_EQ(Text(form, MessageEdit), "Glimmerfall");
  EXPECT_EQ(Slider(form, MessageSpeedBar), 5);
  EXPECT_EQ(Text(form, FontNameLabel), "ＭＳ ゴシック");
  EXPECT_EQ(Text(form, FontSizeLabel), "24");
  EXPECT_FALSE(Checked(form, ShowFpsBox));
  EXPECT_FALSE(QFile::exists(FileStore::DefaultPath())) << "showing the form stores nothing";

  form.show();
  QTest::mouseClick(form.Control(OkButton), Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // The whole map is compared, so a name left out fails as surely as a wrong value or an extra
  // name.
  EXPECT_EQ(Stored(), kDefaults);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsFormTest, CancelEscapeAndTheCloseBoxStoreNothing) {
  Store({{"WarpSpeed", "4"}});
  // Three ways out: 0 is the Cancel button, 1 the Esc key and 2 closing the window. The form is
  // built anew each time, because the previous one has already been dismissed.
  for (int way = 0; way < 3; ++way) {
    SettingsForm form(Services(), Language::Japanese);
    form.LoadSettings();
    form.show();
    // A slider, a colour and a font are changed first, so a path that stored any of them would
    // show up in the file.
    static_cast<QSlider*>(form.Control(WarpSpeedBar))->setValue(9);
    colorAnswer = 0x00FF00;
    QTest::mouseClick(form.Control(StarColorButton), Qt::LeftButton);
    fontAnswer = TDFont{9, "IPAGothic", FontStyle::kBold, 128};
    QTest::mouseClick(form.Control(FontButton), Qt::LeftButton);
    if (way == 0) QTest::mouseClick(form.Control(CancelButton), Qt::LeftButton);
    if (way == 1) QTest::keyClick(&form, Qt::Key_Escape);
    if (way == 2) form.close();
    EXPECT_FALSE(form.isVisible()) << way;
    EXPECT_EQ(form.result(), QDialog::Rejected) << way;
    // The file must still hold just the one entry: neither the edits nor the defaults of the other
    // nineteen may have been written.
    EXPECT_EQ(Stored(), (Values{{"WarpSpeed", "4"}})) << way;
  }
}

TEST_F(SettingsFormTest, ChosenColorsAndFontAreShownAndStored) {
  SettingsForm form(Services(), Language::Japanese);
  form.LoadSettings();
  form.show();
  // The answer has to be in place before the click, because the picker returns at once and the
  // form takes its result during the click.
  colorAnswer = 0x00FF00;
  QTest::mouseClick(form.Control(StarColorButton), Qt::LeftButton);
  colorAnswer = 0x0000FF;
  QTest::mouseClick(form.Control(BackColorButton), Qt::LeftButton);
  fontAnswer = TDFont{9, "IPAGothic", FontStyle::kBold | FontStyle::kItalic, 128};
  QTest::mouseClick(form.Control(FontButton), Qt::LeftButton);
  EXPECT_EQ(Text(form, FontNameLabel), "IPAGothic");
  EXPECT_EQ(Text(form, FontSizeLabel), "9");
  // A cancelled picker changes nothing.
  colorAnswer.reset();
  // The star colour was set to 0x00FF00 above; the empty answer must leave it so, which the stored
  // 65280 confirms after OK.
  QTest::mouseClick(form.Control(StarColorButton), Qt::LeftButton);
  fontAnswer.reset();
  QTest::mouseClick(form.Control(FontButton), Qt::LeftButton);

  QTest::mouseClick(form.Control(OkButton), Qt::LeftButton);
  const Values stored = Stored();
  // Colours are stored as decimal text: 0x00FF00 is 65280, and the background's 0x0000FF is 255,
  // which is red because red is the low byte.
  EXPECT_EQ(stored.at("LineColor"), "65280");
  EXPECT_EQ(stored.at("BackColor"), "255");
  EXPECT_EQ(stored.at("TextName"), "IPAGothic");
  EXPECT_EQ(stored.at("TextSize"), "9");
  // Bold and italic are separate bits of the style, and together they make 3.
  EXPECT_EQ(stored.at("TextStyle"), "3");
  EXPECT_EQ(stored.at("TextSet"), "128");
}

TEST_F(SettingsFormTest, StoredValuesOutOfRangeShowInRangeAndOkWritesThemSo) {
  // Values on both sides of their ranges: too high for the warp speed and the orbit radius, too
  // low for the camera turn and the star count, and out of range for the values that no slider
  // holds.
  Store({{"WarpSpeed", "50"}, {"RotSpeed", "-30"}, {"MirelRadius", "5000"}, {"NumStars", "50"},
         {"FlyingChars", "-5"}, {"TextStyle", "31"}, {"TextSet", "300"}});
  SettingsForm form(Services(), Language::Japanese);
  form.LoadSettings();
  EXPECT_EQ(Slider(form, WarpSpeedBar), 10);
  EXPECT_EQ(Slider(form, CameraTurnBar), -20);
  EXPECT_EQ(Slider(form, OrbitRadiusBar), 3000);
  EXPECT_EQ(Text(form, StarCountSpin), "100");
  // No radio button stands for a value below zero, so none of the three is checked. OK then writes
  // -1, whatever negative number was stored before.
  EXPECT_FALSE(Checked(form, FlyingMirelButton) || Checked(form, FlyingToviButton) || Checked(form, FlyingBothButton));

  form.show();
  QTest::mouseClick(form.Control(OkButton), Qt::LeftButton);
  const Values stored = Stored();
  EXPECT_EQ(stored.at("WarpSpeed"), "10");
  EXPECT_EQ(stored.at("RotSpeed"), "-20");
  EXPECT_EQ(stored.at("MirelRadius"), "3000");
  EXPECT_EQ(stored.at("NumStars"), "100");
  EXPECT_EQ(stored.at("FlyingChars"), "-1");
  // These two are not limited to the nearest allowed number in the same way as the sliders. 31
  // comes back as 15, its low four bits, and 300 comes back as 44, which is 300 - 256, not 255.
  EXPECT_EQ(stored.at("TextStyle"), "15");
  EXPECT_EQ(stored.at("TextSet"), "44");
}

TEST_F(SettingsFormTest, StarCountTypedAndConfirmedWithEnterIsBroughtIntoRange) {
  // Above the range, empty and within the range. Empty text is brought to the lower limit of 100
  // and not back to the default of 1000.
  const std::pair<const char*, const char*> cases[] = {{"5000", "2000"}, {"", "100"}, {"1234", "1234"}};
  for (const auto& [typed, stored] : cases) {
    SettingsForm form(Services(), Language::Japanese);
    form.LoadSettings();
    form.show();
    auto* spin = static_cast<SpinEditBox*>(form.Control(StarCountSpin));
    spin->setFocus();
    // Selecting all and pressing Backspace removes the loaded 1000, so the typed digits stand
    // alone. For the empty case this is the whole edit.
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_Backspace);
    QTest::keyClicks(spin, typed);
    // Typing alone corrects nothing: 5000 stays visible until Enter.
    EXPECT_EQ(spin->text(), typed);
    // One key press does two things, in this order: the number is brought into range, then the
    // form is accepted. Were it the other way round, 5000 would be stored.
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted) << typed;
    EXPECT_EQ(Stored().at("NumStars"), stored) << typed;
  }
}

TEST_F(SettingsFormTest, StarCountLeavingTheFieldAndArrows) {
  SettingsForm form(Services(), Language::Japanese);
  form.LoadSettings();
  form.show();
  // A widget gains and loses the keyboard focus only in the active window, and the correction
  // tested here hangs on losing it. Without a wait for activation, the setFocus calls would have
  // no such effect.
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  auto* spin = static_cast<SpinEditBox*>(form.Control(StarCountSpin));
  QWidget* elsewhere = form.Control(MessageEdit);

  // The arrows step by one from the typed number, into range; the page keys do nothing.
  const struct {
    // Each step starts from its own typed text. 5000 gives 2000 for Up and Down alike, since even
    // 4999 is above the limit; 50 with Up gives 100, the lower limit; and 150 with Down gives a
    // plain 149.
    const char* typed;
    Qt::Key key;
    const char* after;
  } steps[] = {{"5000", Qt::Key_Up, "2000"}, {"5000", Qt::Key_Down, "2000"}, {"50", Qt::Key_Up, "100"},
               {"150", Qt::Key_Down, "149"}, {"150", Qt::Key_PageUp, "150"},  {"150", Qt::Key_PageDown, "150"}};
  spin->setFocus();
  for (const auto& s : steps) {
    // SetText puts the text in without bringing it into range, so the key press meets the number
    // as a user would have typed it.
    spin->SetText(QString::fromUtf8(s.typed));
    QTest::keyClick(spin, s.key);
    EXPECT_EQ(spin->text(), s.after) << s.typed << " key " << s.key;
  }

  spin->SetText(QString());
  QTest::keyClicks(spin, "-5x0");  // only what can make up a number gets in
  // The x is refused while the minus sign is accepted, so a number below the range can be typed.
  // It is corrected to 100 only when the focus leaves.
  EXPECT_EQ(spin->text(), "-50");
  elsewhere->setFocus();
  EXPECT_EQ(spin->text(), "100");

  spin->SetText(QStringLiteral("5000"));
  // The focus is on the other field at this point, so the spin box has to take it again before it
  // can lose it.
  spin->setFocus();
  elsewhere->setFocus();
  EXPECT_EQ(spin->text(), "2000");

  spin->SetText(QStringLiteral("+"));  // no number: left as it is
  spin->setFocus();
  elsewhere->setFocus();
  EXPECT_EQ(spin->text(), "+");
}

TEST_F(SettingsFormTest, TrackBarKeysMoveAsOnWindows) {
  SettingsForm form(Services(), Language::Japanese);
  form.LoadSettings();
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  auto* radius = static_cast<QSlider*>(form.Control(OrbitRadiusBar));
  radius->setFocus();
  // Each key starts from the value the one before it left, so the order matters. From 500, Up and
  // Left subtract 50, Down and Right add 50, the page keys move by 500, and End and Home go to the
  // ends of the range, 3000 and 0. Up lowers the value, the reverse of what a plain QSlider does.
  const std::pair<Qt::Key, int> keys[] = {{Qt::Key_Up, 450},      {Qt::Key_Down, 500},  {Qt::Key_Left, 450},
                                          {Qt::Key_Right, 500},   {Qt::Key_PageUp, 0},  {Qt::Key_PageDown, 500},
                                          {Qt::Key_End, 3000},    {Qt::Key_Home, 0}};
  for (const auto& [key, value] : keys) {
    QTest::keyClick(radius, key);
    EXPECT_EQ(radius->value(), value) << key;
  }
}

TEST_F(SettingsFormTest, ShiftPressOnTheFpsBoxShowsTheCreditsWithAnyButton) {
  SettingsForm form(Services(), Language::Japanese);
  form.LoadSettings();
  form.show();
  QWidget* fps = form.Control(ShowFpsBox);
  // Near the left end at half height, so the press lands on the check box itself and not on empty
  // space beside it.
  const QPoint onText(20, fps->height() / 2);
  const QString expected = QStringLiteral(
      "情報|Starquill v1.0\nIllus.(Mirel):Pemberfox\nIllus.(Tovi):Tamsle\nProg.:Pemberfox");
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    // Cleared for each button, so the comparison below asks for exactly one box per press, not one
    // or more over the whole loop.
    credits.clear();
    QTest::mousePress(fps, button, Qt::ShiftModifier, onText);
    QTest::mouseRelease(fps, button, Qt::ShiftModifier, onText);
    EXPECT_EQ(credits, std::vector<QString>{expected}) << button;
  }
  // The left button's press and release would normally have ticked the box; with Shift held they
  // must not, or opening the credits would change a setting.
  EXPECT_FALSE(Checked(form, ShowFpsBox));

  credits.clear();
  // The counterpart: without Shift the same click ticks the box and shows no credits.
  QTest::mouseClick(fps, Qt::LeftButton, Qt::NoModifier, onText);
  EXPECT_TRUE(credits.empty());
  EXPECT_TRUE(Checked(form, ShowFpsBox));
}

TEST_F(SettingsFormTest, CreditsBoxIsAnInformationBoxInTheFormsFont) {
  SettingsForm form(Services(), Language::Japanese);
  BoxSeen seen;
  // Has to be armed first, because the call below uses the real service instead of the fixture's
  // recorder, and its modal box would wait for a user.
  CloseNextBox(seen);
  DialogServices::System().showCredits(&form, QStringLiteral("情報"), QStringLiteral("text"));
  EXPECT_EQ(seen.caption, "情報");
  EXPECT_EQ(seen.text, "text");
  EXPECT_EQ(seen.icon, QMessageBox::Information);
  EXPECT_EQ(seen.font, SettingsForm::FormFont(Language::Japanese));
  EXPECT_EQ(seen.font.pixelSize(), 12);
}

// A value the store cannot read takes its default; the values after it still load,
// and OK writes every readable one back unchanged.
TEST_F(SettingsFormTest, LoadErrorShowsTheFirstMessageOnceAndOkKeepsEveryReadableSetting) {
  MemoryStore memory;
  const Values own = {{"WarpSpeed", "7"}, {"CameraShake", "0"}, {"MessageText", "流れ星"},
                      {"TextSpeed", "33"}, {"TextSize", "9"}, {"TextName", "IPAGothic"}, {"ShowFPS", "1"}};
  for (const auto& [name, text] : own) memory.Put(kConfigSection, name, text);
  // The explicit length is needed because the data contains zero bytes, and a plain literal would
  // end at the first of them. The type Other is what makes the value unreadable as a setting.
  memory.Put(kConfigSection, "NumStars", ValueType::Other, std::string_view("\x88\x13\0\0", 4));
  memory.Put(kConfigSection, "TextSet", ValueType::Other, std::string_view("\x80\0\0\0", 4));
  DialogServices services = Services();
  services.openStore = [&memory] { return std::make_unique<BorrowedStore>(memory); };
  SettingsForm form(services, Language::Japanese);
  form.LoadSettings();
  // Two values are unreadable, yet only the first is reported, so a damaged file does not bring up
  // one box after another.
  EXPECT_EQ(errors, std::vector<std::string>{"'NumStars' のﾃﾞｰﾀ型が不正です"});
  EXPECT_EQ(Slider(form, WarpSpeedBar), 7);
  // The unreadable star count shows its default, while the settings checked after it still show
  // their stored values, so loading went on past the error.
  EXPECT_EQ(Text(form, StarCountSpin), "1000");
  EXPECT_FALSE(Checked(form, ShakeBox));
  EXPECT_EQ(Text(form, MessageEdit), "流れ星");
  EXPECT_EQ(Slider(form, MessageSpeedBar), 33);
  EXPECT_EQ(Text(form, FontNameLabel), "IPAGothic");
  EXPECT_EQ(Text(form, FontSizeLabel), "9");
  EXPECT_TRUE(Checked(form, ShowFpsBox));

  form.show();
  auto& config = memory.sections.at(std::string(kConfigSection));
  // Both unreadable entries are taken out before OK, so whatever stands under their names
  // afterwards can only have come from the form.
  config.erase("NumStars");
  config.erase("TextSet");
  QTest::mouseClick(form.Control(OkButton), Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  // The defaults overlaid with the seven stored values. NumStars and TextSet are not among the
  // seven, so they are expected as 1000 and 1.
  Values expected = kDefaults;
  for (const auto& [name, text] : own) expected[name] = text;
  Values stored;
  for (const auto& [name, value] : config) stored[name] = value.data;
  EXPECT_EQ(stored, expected);
}

TEST_F(SettingsFormTest, FailedOkShowsTheBoxAndKeepsTheFormOpen) {
  MemoryStore memory;
  // Makes the write of this one name fail. The set can be changed while the form is open, because
  // the form reaches this same store through the wrapper.
  memory.writeFails.insert("MessageText");
  DialogServices services = Services();
  services.openStore = [&memory] { return std::make_unique<BorrowedStore>(memory); };
  SettingsForm form(services, Language::Japanese);
  form.LoadSettings();
  form.show();
  QTest::mouseClick(form.Control(OkButton), Qt::LeftButton);
  EXPECT_EQ(errors, std::vector<std::string>{"'MessageText' の設定に失敗しました"});
  EXPECT_TRUE(form.isVisible());
  // Saving stops at the first failure: MessageShow comes before MessageText and has been written,
  // TextSpeed comes after it and has not. What was written before the failure is not taken back.
  EXPECT_NE(memory.Find(kConfigSection, "MessageShow"), nullptr);
  EXPECT_EQ(memory.Find(kConfigSection, "TextSpeed"), nullptr);

  // With the failure gone, a second click on the same open form must go through, so the failed
  // attempt may not leave the form unable to save.
  memory.writeFails.clear();
  QTest::mouseClick(form.Control(OkButton), Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_NE(memory.Find(kConfigSection, "ShowFPS"), nullptr);
}

TEST_F(SettingsFormTest, ControlsSitWhereTheLayoutPutsThem) {
  SettingsForm form(Services(), Language::Japanese);
  // The idle row is below the table's form, which keeps its width.
  EXPECT_EQ(form.width(), kFormClientWidth);
  EXPECT_GE(form.Idle().Minutes()->y(), kFormClientHeight);
  EXPECT_EQ(form.windowTitle(), "Starquillの設定");
  for (const ControlSpec& c : FormControls()) {
    const QRect g = form.Control(c.id)->geometry();
    // A label moves left to keep clear of its group's frame, a radio group's item right
    // to make room for the one before it; neither by more than a few pixels.
    const bool label = c.kind == ControlKind::Label;
    // The test for None comes first, so ControlOf is asked only about controls that do have a
    // parent.
    const bool item = c.parent != None && ControlOf(c.parent).kind == ControlKind::RadioGroup;
    EXPECT_EQ(g.top(), c.rect.top) << static_cast<int>(c.id);
    if (label || item) {
      // The shift may go one way only, left for labels and right for radio items, and the next
      // check limits it to four pixels.
      EXPECT_TRUE(label ? g.left() <= c.rect.left : g.left() >= c.rect.left) << static_cast<int>(c.id);
      EXPECT_LE(std::abs(g.left() - c.rect.left), 4) << static_cast<int>(c.id);
    } else {
      EXPECT_EQ(g.left(), c.rect.left) << static_cast<int>(c.id);
    }
    // Labels fit their text; check boxes and radio buttons may widen to theirs.
    const bool widens = c.kind == ControlKind::CheckBox || c.kind == ControlKind::RadioButton;
    if (c.kind != ControlKind::Label) {
      EXPECT_EQ(g.height(), c.rect.height) << static_cast<int>(c.id);
      // Kinds that may widen only have to reach the table's width; the rest must match it exactly.
      EXPECT_TRUE(widens ? g.width() >= c.rect.width : g.width() == c.rect.width) << static_cast<int>(c.id);
    }
    const QWidget* parent = c.parent == None ? &form : form.Control(c.parent);
    // Geometry is relative to the parent widget, so the positions compared above mean the same as
    // the table's only if the parent is the right one.
    EXPECT_EQ(form.Control(c.id)->parentWidget(), parent) << static_cast<int>(c.id);
  }
  // Read by property name through Qt's meta-object system, so no cast to the edit's class is
  // needed.
  EXPECT_EQ(form.Control(MessageEdit)->property("maxLength").toInt(), 256);
}

// With the installed fonts every control shows its whole caption, lies inside its
// group's frame without touching it, and each group's caption sits on its frame line.
// Both languages.
TEST_F(SettingsFormTest, NothingIsClippedAndNoControlSitsOnAFrameLine) {
  for (Language language : {Language::Japanese, Language::English}) {
    SCOPED_TRACE(language == Language::Japanese ? "Japanese" : "English");
    SettingsForm form(Services(), language);
    form.LoadSettings();
    form.show();
    auto name = [](ControlId id) { return std::to_string(static_cast<int>(id)); };
    for (const ControlSpec& c : FormControls()) {
      QWidget* w = form.Control(c.id);
      const bool group = c.kind == ControlKind::GroupBox || c.kind == ControlKind::RadioGroup;
      if (group) {
        auto* box = static_cast<QGroupBox*>(w);
        // QGroupBox does not tell where its frame and caption are drawn, so the same option the
        // style would paint from is filled in here and the style is asked. Title and alignment
        // have to be set, because the caption's rectangle depends on both.
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.textAlignment = box->alignment();
        const QRect frame = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
        const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        if (!box->title().isEmpty()) {
          // The caption's middle may lie at most one pixel above or below the frame's top line.
          // Groups without a title have no caption to check.
          EXPECT_LE(std::abs(label.center().y() - frame.top()), 1) << "caption off the frame line: " << name(c.id);
          EXPECT_LE(label.right(), frame.right()) << name(c.id);
        }
        // The frame's lines are two pixels wide at most; children keep clear of them.
        const QRect inside = frame.adjusted(2, 2, -2, -2);
        // Direct children only: a deeper widget's geometry is relative to its own parent and could
        // not be compared with this frame.
        for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
          EXPECT_TRUE(inside.contains(child->geometry()))
              << child->metaObject()->className() << " " << child->geometry().x() << "," << child->geometry().y()
              << " " << child->width() << "x" << child->height() << " crosses the frame of " << name(c.id);
        }
        // The size checks below are for single controls; a group has been covered by its frame and
        // its children.
        continue;
      }
      const QSize hint = w->sizeHint();
      // An edit's text scrolls: only its height must fit.
      const bool scrolls = c.kind == ControlKind::Edit || c.kind == ControlKind::SpinEdit;
      if (!scrolls) {
        EXPECT_LE(hint.width(), w->width()) << "clipped: " << name(c.id) << " " << CaptionOf(c.id, language);
      }
      EXPECT_LE(hint.height(), w->height()) << "clipped: " << name(c.id) << " " << CaptionOf(c.id, language);
      // Within the form, and clear of every sibling the layout keeps it apart from.
      EXPECT_TRUE(form.rect().contains(w->geometry().translated(w->parentWidget()->mapTo(&form, QPoint(0, 0)))))
          << name(c.id) << " outside the form";
      for (const ControlSpec& d : FormControls()) {
        // Labels size themselves to their text, which the size checks above cover.
        if (d.parent != c.parent || d.id == c.id || d.kind == ControlKind::Label || c.kind == ControlKind::Label) {
          // Rectangles are comparable only between controls with the same parent, and a control
          // would overlap itself.
          continue;
        }
        const QRect inTable(c.rect.left, c.rect.top, c.rect.width, c.rect.height);
        // Controls that already overlap in the table are let through; only pairs the table keeps
        // apart must stay apart on the screen, even after one of them has widened.
        if (!inTable.intersects(QRect(d.rect.left, d.rect.top, d.rect.width, d.rect.height))) {
          EXPECT_FALSE(w->geometry().intersects(form.Control(d.id)->geometry())) << name(c.id) << " on " << name(d.id);
        }
      }
    }
  }
}

// The title, every caption and the boxes come from the table in the form's language;
// the English form uses the desktop's font and, where it must grow, grows as the core's
// fitting says.
TEST_F(SettingsFormTest, TitleCaptionsAndCreditsComeFromTheTableInEachLanguage) {
  for (Language language : {Language::Japanese, Language::English}) {
    SCOPED_TRACE(language == Language::Japanese ? "Japanese" : "English");
    SettingsForm form(Services(), language);
    // Qualified because the fixture has a Text helper of its own, which would hide the function
    // that looks up the table.
    EXPECT_EQ(form.windowTitle(), QString::fromStdString(std::string(sq::Text(TextId::FormCaption, language))));
    for (const ControlSpec& c : FormControls()) {
      QWidget* w = form.Control(c.id);
      QString shown;
      if (auto* label = qobject_cast<QLabel*>(w)) shown = label->text();
      else if (auto* box = qobject_cast<QGroupBox*>(w)) shown = box->title();
      else if (auto* button = qobject_cast<QAbstractButton*>(w)) shown = button->text();
      else if (auto* edit = qobject_cast<QLineEdit*>(w)) shown = edit->text();
      else continue;
      // Controls without a caption, such as the sliders and the swatches, have already been
      // skipped by the continue above.
      EXPECT_EQ(shown.toStdString(), CaptionOf(c.id, language)) << static_cast<int>(c.id);
    }
    // The fitted form, and the idle row below it.
    EXPECT_EQ(form.width(), form.Geometry().clientWidth);
    EXPECT_GE(form.Idle().Minutes()->y(), form.Geometry().clientHeight);
    form.show();
    QWidget* fps = form.Control(ShowFpsBox);
    QTest::mousePress(fps, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, fps->height() / 2));
    QTest::mouseRelease(fps, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, fps->height() / 2));
    // Stops the test here if there is no entry, since front() on an empty vector is undefined.
    ASSERT_EQ(credits.size(), 1U);
    // The recorder puts a bar after the caption, so including the bar makes this match the whole
    // caption and not just its beginning.
    EXPECT_TRUE(credits.front().startsWith(QString::fromStdString(std::string(sq::Text(TextId::CreditsCaption, language))) + u'|'));
    credits.clear();
  }
  SettingsForm english(Services(), Language::English);
  // Unlike the Japanese form, which has a fixed font of 12 pixels, the English form follows the
  // application's font.
  EXPECT_EQ(english.font(), QApplication::font());
  EXPECT_EQ(SettingsForm::FormFont(Language::English), QApplication::font());
}

TEST_F(SettingsFormTest, EnglishFormShowsTheStoresErrorsInEnglish) {
  MemoryStore memory;
  memory.Put(kConfigSection, "NumStars", ValueType::Other, std::string_view("\x88\x13\0\0", 4));
  DialogServices services = Services();
  services.openStore = [&memory] { return std::make_unique<BorrowedStore>(memory); };
  SettingsForm form(services, Language::English);
  form.LoadSettings();
  EXPECT_EQ(errors, std::vector<std::string>{"The stored value 'NumStars' has the wrong data type"});
  // Drops the load error, so the next comparison sees only what OK reports.
  errors.clear();
  memory.writeFails.insert("MessageText");
  form.show();
  QTest::mouseClick(form.Control(OkButton), Qt::LeftButton);
  EXPECT_EQ(errors, std::vector<std::string>{"The value 'MessageText' could not be stored"});
  EXPECT_TRUE(form.isVisible());
}

TEST_F(SettingsFormTest, TabAndAccessKeysMoveTheFocusInTheLayoutsOrder) {
  SettingsForm form(Services(), Language::Japanese);
  form.LoadSettings();
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

  // The fixture's form is Japanese, and its captions carry the access keys in brackets; Alt with
  // the letter moves the focus to the track bar and not to the label that shows the key.
  QTest::keyClick(&form, Qt::Key_V, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), form.Control(CameraTurnBar));
  QTest::keyClick(&form, Qt::Key_L, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), form.Control(OrbitTurnBar));
  QTest::keyClick(&form, Qt::Key_P, Qt::AltModifier);  // "速度(P):" has no access key
  EXPECT_EQ(QApplication::focusWidget(), form.Control(OrbitTurnBar));

  form.Control(WarpSpeedBar)->setFocus();
  std::vector<QWidget*> seen;
  // There are 21 stops, and the 22nd entry is the first control again, which shows that the order
  // closes into a ring. The widget is noted before Tab is pressed, so the starting point is part
  // of the list.
  for (int i = 0; i < 22; ++i) {
    seen.push_back(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  // Each radio group appears once, through its checked button, since Tab does not visit the
  // others. The idle row's two widgets come after Cancel, the last of the table's controls.
  const std::vector<QWidget*> expected = {
      form.Control(WarpSpeedBar),  form.Control(CameraTurnBar),   form.Control(CameraSpeedButton),
      form.Control(DissolveBox),   form.Control(ShakeBox),      form.Control(StarColorButton),
      form.Control(BackColorButton), form.Control(StarCountSpin),   form.Control(OrbitRadiusBar),
      form.Control(OrbitTurnBar),   form.Control(OrbitSpeedButton),   form.Control(FlyingBothButton),
      form.Control(ShowMessageBox),  form.Control(FontButton),  form.Control(MessageEdit),
      form.Control(MessageSpeedBar),  form.Control(ShowFpsBox),    form.Control(OkButton),
      form.Control(CancelButton),   form.Idle().Box(), form.Idle().Minutes(), form.Control(WarpSpeedBar),
  };
  EXPECT_EQ(seen, expected);

  // The idle row's "(&A)" reaches its check box.
  QTest::keyClick(&form, Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), form.Idle().Box());
}

// Every English access key reaches its control: a label's leads to its focus control,
// a push button's clicks it.
TEST_F(SettingsFormTest, EnglishAccessKeysReachTheirControls) {
  SettingsForm form(Services(), Language::English);
  form.LoadSettings();
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  int reached = 0;
  for (const ControlSpec& c : FormControls()) {
    const char key = AccessKey(CaptionOf(c.id, Language::English));
    if (key == 0) continue;
    // The focus is moved away first, so a control that still had it from the previous round cannot
    // pass without its key working.
    form.Control(c.kind == ControlKind::Label ? OkButton : CancelButton)->setFocus();
    if (c.kind == ControlKind::Button) {
      // A push button's key clicks it.
      QSignalSpy clicked(static_cast<QAbstractButton*>(form.Control(c.id)), &QAbstractButton::clicked);
      QTest::keyClick(&form, static_cast<Qt::Key>(key), Qt::AltModifier);
      // The click may be signalled during the key press or a little later. The count is looked at
      // first, because wait() would miss a signal that has already come; otherwise the event loop
      // runs for up to two seconds.
      EXPECT_TRUE(clicked.count() == 1 || clicked.wait(2000)) << "&" << key;
    } else {
      QTest::keyClick(&form, static_cast<Qt::Key>(key), Qt::AltModifier);
      // A label cannot take the focus, so its key is expected to reach the control the table names
      // for it.
      const ControlId target = c.kind == ControlKind::Label ? c.focusControl : c.id;
      EXPECT_EQ(QApplication::focusWidget(), form.Control(target)) << "&" << key;
    }
    ++reached;
  }
  // Without this the test would pass even if no caption had an access key, since the loop would
  // skip every control.
  EXPECT_GT(reached, 10);
}

TEST_F(SettingsFormTest, ScreenshotShowsTheFormWithItsSwatches) {
  Store({{"MessageShow", "1"}});
  SettingsForm form(Services(), Language::Japanese);
  form.LoadSettings();
  form.show();
  const QImage shot = form.grab().toImage();
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
  QDir().mkpath(dir);
  ASSERT_TRUE(shot.save(dir + QStringLiteral("/settings-dialog-qt.png")));
  // The picture is measured in device pixels and the form in logical ones: at a ratio of 2 the
  // picture is twice as wide and high, and the division makes them comparable.
  EXPECT_EQ(shot.size() / shot.devicePixelRatio(), form.size());
  EXPECT_EQ(form.width(), kFormClientWidth);
  const ControlRect back = FormRect(BackColorSwatch);
  // The middle of the swatch shows the default background, 0x800000 with blue in the high byte,
  // which as red, green, blue is 0, 0, 0x80. The corner checked next belongs to the swatch's black
  // border.
  EXPECT_EQ(shot.pixelColor(back.left + back.width / 2, back.top + back.height / 2), QColor(0, 0, 0x80));
  EXPECT_EQ(shot.pixelColor(back.left, back.top), QColor(Qt::black));

  SettingsForm english(Services(), Language::English);
  english.LoadSettings();
  english.show();
  const QImage englishShot = english.grab().toImage();
  ASSERT_TRUE(englishShot.save(dir + QStringLiteral("/settings-dialog-qt-en.png")));
  // The English form may have grown, so the swatch's place comes from the form's own fitted
  // geometry and not from the table.
  const ControlRect englishBack = english.Geometry().FormRect(BackColorSwatch);
  EXPECT_EQ(englishShot.pixelColor(englishBack.left + englishBack.width / 2, englishBack.top + englishBack.height / 2),
            QColor(0, 0, 0x80));
}

// Opening shows what the switch says; OK runs it once, in seconds, only for a change
// (turning on, off, or another delay while on); Cancel runs nothing.
TEST_F(SettingsFormTest, IdleRowShowsTheSwitchsStateAndOkRunsItOnlyForAChange) {
  // An empty tick or minutes means that the user leaves that widget alone. Minutes become seconds
  // for the switch: 30 gives 1800, 1440 gives 86400, and a tick with the shown 5 gives 300. The 90
  // seconds in one case, a minute and a half, are shown as 2 minutes.
  const struct {
    std::string status;
    bool shownOn;
    int shownMinutes;
    std::optional<bool> tick;
    std::optional<int> minutes;
    bool cancel;
    Calls changes;
  } cases[] = {
      {"off\n", false, 5, std::nullopt, std::nullopt, false, {}},
      {"on 600\n", true, 10, std::nullopt, std::nullopt, false, {}},
      {"off\n", false, 5, true, 30, false, {{"on", "1800"}}},
      {"off\n", false, 5, true, std::nullopt, false, {{"on", "300"}}},
      {"on 600\n", true, 10, false, std::nullopt, false, {{"off"}}},
      {"on 90\n", true, 2, std::nullopt, 1440, false, {{"on", "86400"}}},
      {"on 600\n", true, 10, std::nullopt, 10, false, {}},
      {"off\n", false, 5, std::nullopt, 20, false, {}},
      {"off\n", false, 5, true, 30, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status + (c.cancel ? " cancel" : ""));
    switchCalls.clear();
    statusAnswer.output = c.status;
    SettingsForm form(Services(), Language::English);
    form.LoadSettings();
    form.show();
    // Opening the form asks for the state exactly once and changes nothing.
    EXPECT_EQ(switchCalls, (Calls{{"status"}}));
    EXPECT_EQ(form.Idle().Box()->isChecked(), c.shownOn);
    EXPECT_EQ(form.Idle().Minutes()->value(), c.shownMinutes);
    EXPECT_TRUE(form.Idle().Box()->isEnabled());
    if (c.tick) form.Idle().Box()->setChecked(*c.tick);
    if (c.minutes) form.Idle().Minutes()->setValue(*c.minutes);
    QTest::mouseClick(form.Control(c.cancel ? CancelButton : OkButton), Qt::LeftButton);
    // Removes the status call just checked, so what remains are the calls that OK or Cancel made.
    // Choosing the 10 minutes already set, or another delay while the row stays off, must leave
    // none.
    switchCalls.erase(switchCalls.begin());
    EXPECT_EQ(switchCalls, c.changes);
    EXPECT_EQ(form.result(), c.cancel ? QDialog::Rejected : QDialog::Accepted);
    EXPECT_TRUE(errors.empty());
  }
}

// A switch that fails to change anything shows why in the form's language, and the
// other settings are stored all the same; one that cannot be found or read at opening
// leaves the row unusable, saying why, and OK does not run it.
TEST_F(SettingsFormTest, IdleSwitchFailuresAreShownAndTheSettingsAreStillStored) {
  changeAnswer = {IdleSwitchRun::Outcome::Failed, "", "starquill-idle: cannot enable starquill-idle.service"};
  for (Language language : {Language::Japanese, Language::English}) {
    errors.clear();
    SettingsForm form(Services(), language);
    form.LoadSettings();
    form.show();
    // The switch reports off by default, so the tick is a real change and OK has to run the
    // switch, which then fails.
    form.Idle().Box()->setChecked(true);
    static_cast<QSlider*>(form.Control(WarpSpeedBar))->setValue(7);
    QTest::mouseClick(form.Control(OkButton), Qt::LeftButton);
    EXPECT_EQ(errors, std::vector<std::string>{FormatText(TextId::IdleSwitchFailedMessage, language,
                                                          "starquill-idle: cannot enable starquill-idle.service")});
    EXPECT_EQ(Stored()["WarpSpeed"], "7");
    // A failed switch does not keep the form open, unlike a failed write to the settings store.
    EXPECT_EQ(form.result(), QDialog::Accepted);
  }
  // The errors are cleared at the start of each round, so this is the message of the last one, in
  // English.
  EXPECT_EQ(errors.front(), "Start on idle could not be changed: starquill-idle: cannot enable starquill-idle.service");

  // The three ways the row becomes unusable: no switch found, a switch that failed, and one that
  // ended well but printed something that is neither on nor off. In the last case its output is
  // shown as the reason.
  const struct {
    IdleSwitchRun status;
    std::string note;
  } unusable[] = {
      {{IdleSwitchRun::Outcome::Missing, "", ""}, "starquill-idle was not found"},
      {{IdleSwitchRun::Outcome::Failed, "", "starquill-idle: no answer"},
       "Start on idle could not be changed: starquill-idle: no answer"},
      {{IdleSwitchRun::Outcome::Done, "usage: starquill-idle on [SECONDS] | off", ""},
       "Start on idle could not be changed: usage: starquill-idle on [SECONDS] | off"},
  };
  for (const auto& c : unusable) {
    SCOPED_TRACE(c.note);
    switchCalls.clear();
    statusAnswer = c.status;
    SettingsForm form(Services(), Language::English);
    form.LoadSettings();
    form.show();
    EXPECT_FALSE(form.Idle().Box()->isEnabled());
    EXPECT_FALSE(form.Idle().Minutes()->isEnabled());
    EXPECT_TRUE(form.Idle().Note()->isVisible());
    EXPECT_EQ(form.Idle().Note()->text().toStdString(), c.note);
    QTest::mouseClick(form.Control(OkButton), Qt::LeftButton);
    // OK made no further call: the only one is the status query from opening the form.
    EXPECT_EQ(switchCalls, (Calls{{"status"}}));
    EXPECT_EQ(form.result(), QDialog::Accepted);
  }
}

// Another daemon that runs the screen savers takes the row's start away (one that is on
// can still be turned off); a desktop that blanks no later than the chosen delay is
// named while the row is ticked. The note stays inside the form, which grows for it.
TEST_F(SettingsFormTest, IdleRowSaysWhenAnotherSaverRunsOrTheDesktopBlanksSooner) {
  surroundings.other = OtherSaver::Xscreensaver;
  for (const char* status : {"off\n", "on 600\n"}) {
    SCOPED_TRACE(status);
    statusAnswer.output = status;
    SettingsForm form(Services(), Language::English);
    form.LoadSettings();
    form.show();
    // With another saver running, an idle start that is off cannot be turned on, so the box is
    // disabled; one that is on at 600 seconds keeps its box enabled, so that it can be turned off.
    EXPECT_EQ(form.Idle().Box()->isEnabled(), std::string(status) != "off\n");
    EXPECT_EQ(form.Idle().Note()->text(), "xscreensaver already starts the screen savers here");
    EXPECT_TRUE(form.rect().contains(form.Idle().Note()->geometry()));
  }

  // The desktop's times are 0 and 300 seconds. The 0 must not count as blanking at once: the note
  // names 5 minutes, and at 4 minutes there is no note at all.
  surroundings = {OtherSaver::None, {{0}, {300}}};
  statusAnswer.output = "off\n";
  for (Language language : {Language::Japanese, Language::English}) {
    SettingsForm form(Services(), language);
    form.LoadSettings();
    form.show();
    // Taken while the note is hidden, as the measure for the form growing and shrinking back.
    const int plainHeight = form.height();
    EXPECT_FALSE(form.Idle().Note()->isVisible()) << "off: the desktop's times do not matter";
    form.Idle().Minutes()->setValue(10);
    form.Idle().Box()->setChecked(true);
    ASSERT_TRUE(form.Idle().Note()->isVisible());
    EXPECT_EQ(form.Idle().Note()->text().toStdString(),
              FormatText(TextId::IdleDesktopSoonerNote, language, FormatText(TextId::MinutesUnit, language, "5")));
    EXPECT_GT(form.height(), plainHeight);
    EXPECT_TRUE(form.rect().contains(form.Idle().Note()->geometry()));
    // The note wraps, so the height it needs depends on its width; anything lower would cut off
    // its last line.
    EXPECT_GE(form.Idle().Note()->height(), form.Idle().Note()->heightForWidth(form.Idle().Note()->width()));
    // 4 minutes are 240 seconds, sooner than the desktop's 300, so the reason for the note is gone
    // and the form must give back the height it gained.
    form.Idle().Minutes()->setValue(4);
    EXPECT_FALSE(form.Idle().Note()->isVisible());
    EXPECT_EQ(form.height(), plainHeight);
  }
}

// The row lies below every control of the table, inside the form, with its captions
// whole in both languages; a screen reader finds the check box and the spin box by
// names of their own.
TEST_F(SettingsFormTest, IdleRowFitsBelowTheControlsAndHasAccessibleNames) {
  for (Language language : {Language::Japanese, Language::English}) {
    SCOPED_TRACE(language == Language::Japanese ? "Japanese" : "English");
    SettingsForm form(Services(), language);
    form.LoadSettings();
    form.show();
    int tableBottom = 0;
    for (const ControlSpec& c : FormControls()) {
      const ControlRect r = form.Geometry().FormRect(c.id);
      // Taken in the form's coordinates, because the row is placed in the form itself while a
      // grouped control's own rectangle counts from its group.
      tableBottom = std::max(tableBottom, r.top + r.height);
    }
    const IdleRow& row = form.Idle();
    // The element type is spelled out because the three pointers have different classes, from
    // which no common type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{row.Box(), row.Minutes(), row.MinutesLabel()}) {
      EXPECT_GE(w->y(), tableBottom) << w->metaObject()->className();
      EXPECT_TRUE(form.rect().contains(w->geometry())) << w->metaObject()->className();
      EXPECT_LE(w->sizeHint().height(), w->height()) << w->metaObject()->className();
    }
    EXPECT_LE(row.Box()->sizeHint().width(), row.Box()->width());
    EXPECT_LE(row.MinutesLabel()->sizeHint().width(), row.MinutesLabel()->width());
    // Box, spin box and unit label stand in this order from left to right, and none may run into
    // the next.
    EXPECT_LE(row.Box()->geometry().right(), row.Minutes()->x());
    EXPECT_LE(row.Minutes()->geometry().right(), row.MinutesLabel()->x());
    for (const auto& [widget, name] : {std::pair<QWidget*, TextId>{row.Box(), TextId::IdleStartName},
                                       std::pair<QWidget*, TextId>{row.Minutes(), TextId::IdleMinutesName}}) {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
      // Stops here if Qt has no accessible interface for the widget, since the next line uses the
      // pointer.
      ASSERT_NE(accessible, nullptr);
      EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), sq::Text(name, language));
    }
  }
}

}  // namespace
}  // namespace sq::qt
