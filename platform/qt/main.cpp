// The Linux program: reads the command line, runs one mode, and ends with exit code 0.
#include <QApplication>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "launcher/RenderCommand.h"
#include "platform/qt/LaunchRequest.h"
#include "platform/qt/Launcher.h"
#include "platform/qt/RenderMode.h"
#include "platform/qt/TermSignal.h"

int main(int argc, char** argv) {
  sq::InstallTermHandler();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (sq::IsRenderCommand(arguments)) return sq::RunRender(argc, argv, arguments);
  const char* xscreensaverWindow = std::getenv("XSCREENSAVER_WINDOW");
  const sq::LaunchRequest request = sq::ReadLaunchRequest(
      arguments, xscreensaverWindow ? std::optional<std::string_view>(xscreensaverWindow) : std::nullopt);

  // An unknown switch ends at once, and so does the password change, which Linux
  // screen savers do not have: neither needs the window system.
  if (request.mode == sq::RunMode::None || request.mode == sq::RunMode::ChangePassword) return 0;

  // The saver draws in device pixels: one back-buffer pixel is one screen pixel.
  if (request.mode == sq::RunMode::Saver || request.mode == sq::RunMode::Preview)
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Miravane"));
  QApplication::setApplicationName(QStringLiteral("Starquill"));
  QApplication::setApplicationDisplayName(QStringLiteral("Starquill"));
  sq::RunLaunchRequest(request);
  return 0;
}
