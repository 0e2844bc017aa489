// Dispatch of a launch request to the run modes.
#include "platform/qt/Launcher.h"

#include <QMessageBox>

#include "launcher/CommandLine.h"
#include "platform/qt/RunModes.h"
#include "platform/qtbase/Utf.h"
#include "platform/qt/X11Root.h"
#include "text/UiText.h"

namespace sq::qt {

void RunLaunchRequest(const LaunchRequest& request, Language language) {
  switch (request.mode) {
    case RunMode::Saver:
      RunSaver(request.changes);
      return;
    case RunMode::Preview: {
      // A request for the root window takes precedence over a window number given with it. Either
      // way 0 means there is no host, and it must stop here because RunPreview needs a real
      // window.
      const std::uint32_t host = request.rootWindow ? X11RootWindow() : request.window;
      if (host == 0) {
        QMessageBox::warning(nullptr, FromUtf8(Text(TextId::MissingHandleCaption, language)),
                             FromUtf8(Text(TextId::MissingHandleText, language)));
        return;
      }
      RunPreview(host, request.changes);
      return;
    }
    // The dialog takes no setting changes, so those in the request have no effect in this mode.
    case RunMode::Config:
      RunConfig();
      return;
    case RunMode::ChangePassword:  // no screen-saver password service on Linux
    case RunMode::None:
      return;
  }
}

}  // namespace sq::qt
