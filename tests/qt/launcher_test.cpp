// The Linux launcher: the box a preview without a window shows.
#include <gtest/gtest.h>

#include <QMessageBox>

#include "platform/qt/Launcher.h"
#include "tests/qt/ModalBox.h"

namespace sq::qt {
namespace {

TEST(RunLaunchRequest, PreviewWithoutWindowShowsTheWarningBox) {
  for (const LaunchRequest& request : {LaunchRequest{RunMode::Preview, 0, false, {}},
                                      LaunchRequest{RunMode::Preview, 0, true, {}}}) {  // no X11 root offscreen
    BoxSeen seen;
    CloseNextBox(seen);
    RunLaunchRequest(request);
    EXPECT_EQ(seen.caption, QStringLiteral("エラー"));
    EXPECT_EQ(seen.text, QStringLiteral("ウィンドウハンドルが指定されていません"));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
  }
}

}  // namespace
}  // namespace sq::qt
