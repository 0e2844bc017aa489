// The Linux program: reads the command line, runs one mode, and ends with exit code 0
// (1 for a bad option or no display, the render mode's own codes for a render).
#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/CommandOptions.h"
#include "launcher/IdleCommand.h"
#include "launcher/LaunchRequest.h"
#include "launcher/RenderArguments.h"
#include "launcher/Version.h"
#include "launcher/WindowSystem.h"
#include "platform/idle/IdleCommand.h"
#include "platform/linux/UiLanguage.h"
#include "platform/qt/ColorNames.h"
#include "platform/qt/DisplayCheck.h"
#include "platform/qt/Launcher.h"
#include "platform/qt/RenderMode.h"
#include "platform/qt/TermSignal.h"
#include "platform/qt/Usage.h"
#include "platform/qtbase/RuntimeDirWarning.h"
#include "platform/wayland/CompositorProbe.h"
#include "platform/wayland/WaylandSaver.h"

namespace {

constexpr int kUsageError = 1;

std::optional<std::string_view> Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string_view>(value) : std::nullopt;
}

// The program name and the arguments the mode keeps: Qt sees no setting option, so none
// of their values can pass for one of Qt's own switches.
std::vector<char*> QtArguments(char* program, std::vector<std::string>& modeArguments) {
  std::vector<char*> qtArguments{program};
  for (std::string& argument : modeArguments) qtArguments.push_back(argument.data());
  qtArguments.push_back(nullptr);
  return qtArguments;
}

}  // namespace

int main(int argc, char** argv) {
  sq::qt::InstallTermHandler();
  sq::qt::DropRuntimeDirWarning();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // The idle watcher: no window of its own, it starts the saver as a child (platform/idle/).
  if (sq::IsIdleCommand(arguments)) return sq::idle::RunIdleCommand(arguments, sq::qt::QtColorByName, sq::qt::UsageText);
  const bool render = sq::IsRenderCommand(arguments);
  const std::span<const sq::ModeSwitch> modeSwitches = render ? std::span<const sq::ModeSwitch>(sq::kRenderSwitches)
                                                              : std::span<const sq::ModeSwitch>(sq::kLaunchSwitches);
  sq::CommandOptions options;
  const std::optional<std::string> error = sq::ReadCommandOptions(arguments, modeSwitches, sq::qt::QtColorByName, options);
  if (error) {
    std::fprintf(stderr, "starquill: %s\n", error->c_str());
    return kUsageError;
  }
  if (options.request == sq::CommandOptions::Request::Help) {
    std::fputs(sq::qt::UsageText().c_str(), stdout);
    return 0;
  }
  if (options.request == sq::CommandOptions::Request::Version) {
    std::printf("%s\n", sq::VersionLine().c_str());
    return 0;
  }

  const sq::WindowSystemChoice windowSystemChoice =
      sq::TakeWindowSystem(options.modeArguments, Environment("WAYLAND_DISPLAY"), Environment("DISPLAY"));
  std::vector<char*> qtArguments = QtArguments(argv[0], options.modeArguments);
  int qtArgumentCount = static_cast<int>(qtArguments.size()) - 1;
  if (render) return sq::qt::RunRenderMode(qtArgumentCount, qtArguments.data(), options.modeArguments, options.changes);

  sq::LaunchRequest request = sq::ReadLaunchRequest(options.modeArguments, Environment("XSCREENSAVER_WINDOW"));
  request.changes = std::move(options.changes);

  // An unknown switch ends at once, and so does the password change, which Linux
  // screen savers do not have: neither needs the window system.
  if (request.mode == sq::RunMode::None || request.mode == sq::RunMode::ChangePassword) return 0;

  // The settings dialog edits what is stored: options for this run have nothing to change.
  if (request.mode == sq::RunMode::Config && !request.changes.empty())
    std::fputs("starquill: the settings dialog shows the stored settings; the setting options are not used\n", stderr);

  // The full-screen saver on Wayland is a client of its own; Qt only draws its text,
  // on the offscreen platform. A compositor that is gone leaves the saver to X11 where
  // an X display is named too, as Qt's own choice of platform does.
  sq::WindowSystem windowSystem = windowSystemChoice.chosen;
  if (request.mode == sq::RunMode::Saver && windowSystemChoice.x11IfNoCompositor)
    windowSystem = sq::SettleWindowSystem(windowSystemChoice, sq::wayland::CompositorReachable());
  if (request.mode == sq::RunMode::Saver && windowSystem == sq::WindowSystem::Wayland) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(qtArgumentCount, qtArguments.data());
    return sq::wayland::RunSaver(request.changes);
  }

  // --x11 (or no Wayland session) keeps the full-screen saver on the X display even
  // where Qt would pick its Wayland platform.
  if (request.mode == sq::RunMode::Saver && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "xcb");

  // The settings dialog where no X display is: a native Wayland window. A compositor
  // that is gone would make Qt abort; the display check below says what is missing.
  if (request.mode == sq::RunMode::Config &&
      sq::DialogOnWayland(sq::qt::DisplayName(options.modeArguments), Environment("WAYLAND_DISPLAY"),
                          Environment("QT_QPA_PLATFORM")) &&
      sq::wayland::CompositorReachable())
    qputenv("QT_QPA_PLATFORM", "wayland");

  // Every other mode opens windows: without a display Qt would abort.
  const sq::qt::DisplayCheck display(options.modeArguments);
  if (display.Problem()) {
    std::fprintf(stderr, "starquill: %s\n", display.Problem()->c_str());
    return kUsageError;
  }
  // Qt's connection and the saver's own one for its frames open the same display.
  if (const std::string name = sq::qt::DisplayName(options.modeArguments); !name.empty())
    setenv("DISPLAY", name.c_str(), 1);

  // The saver draws in device pixels: one back-buffer pixel is one screen pixel.
  if (request.mode == sq::RunMode::Saver || request.mode == sq::RunMode::Preview)
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication app(qtArgumentCount, qtArguments.data());
  QApplication::setOrganizationName(QStringLiteral("Miravane"));
  // No display name: Qt would append it to every window title.
  QApplication::setApplicationName(QStringLiteral("Starquill"));
  sq::qt::RunLaunchRequest(request, sq::linux::UiLanguage());
  return 0;
}
