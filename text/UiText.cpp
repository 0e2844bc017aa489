// The table of texts. The Japanese forms are the product's own, byte for byte.
#include "text/UiText.h"

#include <array>
#include <cctype>

namespace sq {
namespace {

// One text in both languages. The views point at string literals, which live as long as the
// program, so rows own nothing and what Text() hands out never dangles.
struct TextRow {
  TextId id;
  std::string_view japanese;
  std::string_view english;
};

using enum TextId;

// The array's size is deduced from its rows, so a forgotten row makes the table shorter instead of
// leaving a blank entry at its end. To add a text, put its enumerator before Count and its row at
// the same position here.
constexpr std::array kTexts{
    TextRow{None, "", ""},
    TextRow{AppTitle, "Starquill", "Starquill"},
    TextRow{FormCaption, "Starquillの設定", "Starquill Settings"},
    TextRow{BackgroundGroup, "背景・カメラ", "Background and camera"},
    TextRow{WarpSpeedLabel, "飛行速度(&W):", "&Warp speed:"},
    TextRow{SlowLabel, "遅", "Slow"},
    TextRow{FastLabel, "速", "Fast"},
    TextRow{CameraTurnGroup, "カメラの回転", "Camera turn"},
    TextRow{CameraSpeedButton, "回転速度(&R)", "&Rotation speed"},
    TextRow{CameraInitialButton, "初期位置(&I)", "&Initial angle"},
    TextRow{CameraValueLabel, "値(&V):", "&Value:"},
    TextRow{LeftLabel, "左", "Left"},
    TextRow{RightLabel, "右", "Right"},
    TextRow{DissolveBox, "背景に溶け込む(&D)", "&Dissolve into the background"},
    TextRow{ShakeBox, "上下に動く(&H)", "Camera s&hake"},
    TextRow{StarCountLabel, "星の数(&N):", "&Number of stars:"},
    TextRow{StarCountRangeLabel, "(100-2000)", "(100-2000)"},
    TextRow{StarColorLabel, "星の色", "Stars"},
    TextRow{StarColorButton, "変更(&1)...", "Change (&1)..."},
    TextRow{BackColorLabel, "背景の色", "Background"},
    TextRow{BackColorButton, "変更(2)...", "Change (2)..."},
    TextRow{CharactersGroup, "キャラクタ", "Characters"},
    TextRow{OrbitRadiusLabel, "半径(&U):", "Radi&us:"},
    TextRow{OrbitCenterLabel, "中心", "In"},
    TextRow{OrbitOuterLabel, "外", "Out"},
    TextRow{OrbitTurnGroup, "キャラの公転", "Character orbit"},
    TextRow{OrbitSpeedButton, "公転速度(&T)", "Orbi&t speed"},
    TextRow{OrbitInitialButton, "初期位置(&N)", "Start an&gle"},
    TextRow{OrbitValueLabel, "値(&L):", "Va&lue:"},
    TextRow{FlyingGroup, "誰が飛ぶか", "Who flies"},
    TextRow{FlyingMirelButton, "Mirel(&M)", "&Mirel"},
    TextRow{FlyingToviButton, "Tovi(&O)", "T&ovi"},
    TextRow{FlyingBothButton, "両方(&B)", "&Both"},
    TextRow{ShowMessageBox, "テロップを表示(T)", "Show the message"},
    // What the font labels and the message box hold until the settings are shown.
    TextRow{FontNameLabel, "lblFontName", "lblFontName"},
    TextRow{FontSizeLabel, "lblFontSize", "lblFontSize"},
    TextRow{FontButton, "フォント(&F)...", "&Font..."},
    TextRow{MessageTextLabel, "テキスト(&T):", "Te&xt:"},
    TextRow{MessageEdit, "edtTelopString", "edtTelopString"},
    TextRow{MessageSpeedLabel, "速度(P):", "Speed:"},
    TextRow{ShowFpsBox, "&FPS表示", "Show FP&S"},
    TextRow{OkButton, "OK", "OK"},
    TextRow{CancelButton, "キャンセル", "Cancel"},
    TextRow{CreditsCaption, "情報", "Information"},
    TextRow{CreditsText, "Starquill v1.0\r\nIllus.(Mirel):Pemberfox\r\nIllus.(Tovi):Tamsle\r\nProg.:Pemberfox",
            "Starquill v1.0\r\nIllus.(Mirel):Pemberfox\r\nIllus.(Tovi):Tamsle\r\nProg.:Pemberfox"},
    TextRow{MissingHandleCaption, "エラー", "Error"},
    TextRow{MissingHandleText, "ウィンドウハンドルが指定されていません", "No window handle was given"},
    TextRow{BadTypeMessage, "'%s' のﾃﾞｰﾀ型が不正です", "The stored value '%s' has the wrong data type"},
    TextRow{ReadFailedMessage, "'%s' の取得に失敗しました", "The stored value '%s' could not be read"},
    TextRow{CreateFailedMessage, "ｷｰ %s の作成に失敗しました", "The key %s could not be created"},
    TextRow{WriteFailedMessage, "'%s' の設定に失敗しました", "The value '%s' could not be stored"},
    // One sentence around the spin box: "Start Starquill after [N] minutes without input".
    TextRow{IdleStartBox, "入力がないまま(&A)", "St&art Starquill after"},
    TextRow{IdleMinutesLabel, "分たったら Starquill を開始", "minutes without input"},
    TextRow{IdleStartName, "入力がないまま時間がたったら Starquill を開始", "Start Starquill after a time without input"},
    TextRow{IdleMinutesName, "Starquill を開始するまでの分数", "Minutes without input before Starquill starts"},
    TextRow{IdleOtherSaverNote, "%s がすでにスクリーンセーバーを起動しています", "%s already starts the screen savers here"},
    TextRow{IdleDesktopSoonerNote, "デスクトップが %s で画面を消すため、先に隠れます",
            "The desktop blanks the screen after %s, before Starquill starts"},
    TextRow{MinutesUnit, "%s分", "%s min"},
    TextRow{SecondsUnit, "%s秒", "%s s"},
    TextRow{IdleSwitchFailedMessage, "アイドル時の開始を変更できませんでした: %s", "Start on idle could not be changed: %s"},
    TextRow{IdleSwitchMissingMessage, "starquill-idle が見つかりません", "starquill-idle was not found"},
};

// The table lists the texts in the order of TextId, so an id indexes it.
constexpr bool InIdOrder() {
  // Compares each row's id with its own index. Were the rows of SlowLabel (5) and FastLabel (6)
  // swapped, the loop would meet id 6 at index 5 and fail.
  for (std::size_t i = 0; i < kTexts.size(); ++i) {
    if (static_cast<std::size_t>(kTexts[i].id) != i) return false;
  }
  // The loop alone would accept a table whose last rows are absent, since the remaining ones still
  // match. Comparing the size with Count, which is one past the last real id, catches that.
  return kTexts.size() == static_cast<std::size_t>(Count);
}
// Evaluated while compiling, so a misplaced or missing row stops the build instead of showing the
// wrong text at run time.
static_assert(InIdOrder());

}  // namespace

std::string_view Text(TextId id, Language language) {
  // at() checks the bound: Count, or a number cast to TextId beyond the table, throws
  // std::out_of_range.
  const TextRow& row = kTexts.at(static_cast<std::size_t>(id));
  return language == Language::Japanese ? row.japanese : row.english;
}

// Works on its own copy of the text, leaving the table untouched. With MinutesUnit and "5" it
// gives "5 min" in English and "5分" in Japanese.
std::string FormatText(TextId id, Language language, std::string_view subject) {
  std::string text(Text(id, language));
  // Only the first "%s" is replaced, and the 2 is its length in bytes. The subject goes in
  // literally and is not searched again, so a "%s" inside it stays. A text without the mark comes
  // back unchanged and the subject is dropped.
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, subject);
  return text;
}

// The key depends on the language of the caption passed in: ShowFpsBox gives 'F' for "&FPS表示" but
// 'S' for "Show FP&S".
char AccessKey(std::string_view caption) {
  const auto at = caption.find('&');
  // A "&" as the last character marks nothing and also gives 0; the check keeps the index below
  // inside the caption.
  if (at == std::string_view::npos || at + 1 >= caption.size()) return 0;
  // The cast matters because UTF-8 bytes above 0x7F can be negative as char, which toupper does
  // not accept. Only one byte is read, so the marked character has to be ASCII; a digit passes
  // unchanged, as in "Change (&1)...", which gives '1'.
  return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[at + 1])));
}

}  // namespace sq
