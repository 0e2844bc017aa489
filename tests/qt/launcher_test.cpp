// The Linux launcher: the box a preview without a window shows.
#include <gtest/gtest.h>

#include <QMessageBox>

#include "platform/qt/Launcher.h"
#include "tests/qt/ModalBox.h"

namespace sq::qt {
namespace {

// Runs a preview request with window handle 0 in both languages, with the third field false and
// then true, and compares the caption, text and icon of the message box it raises.
TEST(RunLaunchRequest, PreviewWithoutWindowShowsTheWarningBoxInTheLanguage) {
  const struct {
    Language language;
    QString caption, text;
  } cases[] = {
      {Language::Japanese, QStringLiteral("エラー"), QStringLiteral("ウィンドウハンドルが指定されていません")},
      {Language::English, QStringLiteral("Error"), QStringLiteral("No window handle was given")},
  };
  for (const auto& c : cases) {
    for (const LaunchRequest& request : {LaunchRequest{RunMode::Preview, 0, false, {}},
                                        LaunchRequest{RunMode::Preview, 0, true, {}}}) {  // no X11 root offscreen
      BoxSeen seen;
      // Armed before the launch, because a modal box holds RunLaunchRequest until something closes
      // it.
      CloseNextBox(seen);
      RunLaunchRequest(request, c.language);
      EXPECT_EQ(seen.caption, c.caption);
      EXPECT_EQ(seen.text, c.text);
      EXPECT_EQ(seen.icon, QMessageBox::Warning);
    }
  }
}

}  // namespace
}  // namespace sq::qt
