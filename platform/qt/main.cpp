// The Linux program: reads the command line, runs one mode, and ends with exit code 0.
#include <QApplication>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/LaunchRequest.h"
#include "platform/qt/Launcher.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const char* xscreensaverWindow = std::getenv("XSCREENSAVER_WINDOW");
  const sq::LaunchRequest request = sq::ReadLaunchRequest(
      arguments, xscreensaverWindow ? std::optional<std::string_view>(xscreensaverWindow) : std::nullopt);

  // An unknown switch ends at once, and so does the password change, which Linux
  // screen savers do not have: neither needs the window system.
  if (request.mode == sq::RunMode::None || request.mode == sq::RunMode::ChangePassword) return 0;

  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Miravane"));
  QApplication::setApplicationName(QStringLiteral("Starquill"));
  QApplication::setApplicationDisplayName(QStringLiteral("Starquill"));
  sq::RunLaunchRequest(request);
  return 0;
}
