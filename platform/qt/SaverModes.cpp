// The full-screen saver and the saver inside a foreign X11 window (preview, xscreensaver).
#include "platform/qt/RunModes.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <memory>

#include "platform/linux/UiLanguage.h"
#include "platform/qt/ChildWindow.h"
#include "platform/qt/CoverWindows.h"
#include "platform/qt/ErrorBox.h"
#include "platform/qt/ForeignWindow.h"
#include "platform/qt/QtEventWait.h"
#include "platform/qt/QtSaverHost.h"
#include "platform/qt/SaverView.h"
#include "platform/qt/TaskbarHint.h"
#include "platform/qt/TermSignal.h"
#include "platform/qt/X11Refresh.h"
#include "platform/qt/X11Visibility.h"
#include "platform/qtbase/ScreenDpi.h"
#include "saver/FrameLoop.h"
#include "saver/SaverWindow.h"
#include "settings/SettingsStore.h"

namespace sq::qt {

namespace {

// The creation step; a settings store failure is shown in the standard error box.
bool Create(SaverWindow& window) {
  try {
    window.Create();
    return true;
  } catch (const StoreError& error) {
    ShowErrorBox(error.Message(linux::UiLanguage()));
    return false;
  }
}

// The core's frame loop in Qt's event loop, until the window closes, drawing only while
// somebody can see it and no faster than the display refreshes; then the frame report,
// where the environment asks for one.
void RunFrames(SaverWindow& window, X11Visibility& visibility, std::uint32_t view) {
  QtEventWait events;
  const std::unique_ptr<X11Refresh> refresh = X11Refresh::Create(view);
  FrameLoop loop(events, window, refresh.get());
  visibility.ReportTo([&loop](bool visible) { loop.Visible(visible); });
  // Qt reports the application inactive until one of its windows has had the focus,
  // which the pacer's rule allows for.
  QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &events,
                   [&loop](Qt::ApplicationState state) { loop.ApplicationActive(state == Qt::ApplicationActive); });
  loop.Run();
  visibility.ReportTo({});
  std::fputs(loop.Report().RequestedLine().c_str(), stderr);
}

}  // namespace

void RunSaver(const std::vector<SettingChange>& changes) {
  InstallFontSubstitutes();
  SaverView view;
  view.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  if (QScreen* screen = QGuiApplication::primaryScreen()) view.setScreen(screen);
  QtSaverHost host(view, ScreenDotsPerInch());
  SaverWindow window(host, false, SettingChangesOverride(changes));
  view.Attach(&window, true);

  // SIGTERM closes the window; before it runs, it ends whatever loop shows the error box.
  bool running = false;
  const TermSignal term([&] { running ? window.Close() : QCoreApplication::exit(0); });
  if (!Create(window)) return;
  // Without a window manager a full-screen request alone leaves the window 0x0: the
  // creation step has already given it the screen's geometry.
  SkipTaskbarAndPager(view);
  // Followed from before it is mapped, so that its first visibility event comes.
  X11Visibility visibility;
  visibility.Follow(static_cast<std::uint32_t>(view.winId()));
  view.showFullScreen();
  // The other monitors show the background while the scene runs on the primary one.
  CoverWindows covers(view, window.Options().BackColor);
  covers.Show();
  view.requestActivate();
  running = true;
  RunFrames(window, visibility, static_cast<std::uint32_t>(view.winId()));
  window.Destroy();
}

void RunPreview(std::uint32_t hostWindow, const std::vector<SettingChange>& changes) {
  InstallFontSubstitutes();
  SaverWindow* running = nullptr;
  auto close = [&] { running != nullptr ? running->Close() : QCoreApplication::exit(0); };

  // A window that does not exist (or a display that is not X11) ends the mode at once.
  ForeignWindow foreign(hostWindow, close);
  if (!foreign.Watch()) return;
  const std::unique_ptr<QWindow> parent(QWindow::fromWinId(hostWindow));

  SaverView view;
  view.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                Qt::WindowDoesNotAcceptFocus);
  // The frames go to a window made without Qt, which sends the window manager no
  // requests for it; Qt's own window is the way back where that one takes no frames.
  ChildWindow child([&view] { view.Presenter().ShowAll(); });
  if (child.Create(hostWindow, foreign.Size())) view.DrawInto(child.Id());
  QtSaverHost host(view, ScreenDotsPerInch(), parent.get(), foreign.Size());
  SaverWindow window(host, true, SettingChangesOverride(changes));
  view.Attach(&window, false);

  const TermSignal term(close);
  if (!Create(window)) return;
  window.ResizeForPreview();
  // Nobody sees the saver while the foreign window is unmapped or covered, nor while
  // our window in it is.
  X11Visibility visibility;
  visibility.Follow(hostWindow);
  // Asking Qt's window for its id would make it, and with it the window-manager
  // requests that the child window spares the host.
  std::uint32_t shown = child.Id();
  if (view.DrawsIntoOtherWindow()) {
    child.Show();
  } else {
    shown = static_cast<std::uint32_t>(view.winId());
    view.show();
  }
  visibility.Follow(shown);
  running = &window;
  RunFrames(window, visibility, shown);
  window.Destroy();
}

}  // namespace sq::qt
