// The Linux program: reads the command line, runs one mode, and ends with exit code 0.
#include <QApplication>
#include <QMessageBox>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/LaunchRequest.h"
#include "platform/qt/RunModes.h"
#include "platform/qt/X11Root.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const char* xscreensaverWindow = std::getenv("XSCREENSAVER_WINDOW");
  const sq::LaunchRequest request = sq::ReadLaunchRequest(
      arguments, xscreensaverWindow ? std::optional<std::string_view>(xscreensaverWindow) : std::nullopt);

  // An unknown switch ends at once; Linux has no screen-saver password to change.
  if (request.mode == sq::RunMode::None || request.mode == sq::RunMode::ChangePassword) return 0;

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Starquill"));
  QApplication::setApplicationDisplayName(QStringLiteral("Starquill"));

  switch (request.mode) {
    case sq::RunMode::Saver:
      sq::RunSaver();
      break;
    case sq::RunMode::Preview: {
      const std::uint32_t host = request.rootWindow ? sq::X11RootWindow() : request.window;
      if (host == 0) {
        QMessageBox::warning(nullptr, QStringLiteral("エラー"), QStringLiteral("ウィンドウハンドルが指定されていません"));
        break;
      }
      sq::RunPreview(host);
      break;
    }
    case sq::RunMode::Config:
      sq::RunConfig();
      break;
    default:
      break;
  }
  return 0;
}
