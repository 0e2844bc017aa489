// Whether anybody can see the saver on X11: every window it follows (the saver's own,
// and the foreign window it is drawn into) is mapped and not fully covered, and the
// monitor is on. Windows are followed through their map and visibility events, on an
// X connection of its own: event masks are kept per client, so what Qt or another
// client (xscreensaver) selects on the same windows stays as it is. The monitor's power
// comes from the server's DPMS extension, asked once a second where the server has it;
// a server without DPMS (Xvfb) counts as on, and costs no wake-up.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace sq::qt {

class X11Visibility final : public QObject {
 public:
  X11Visibility();
  ~X11Visibility() override;
  X11Visibility(const X11Visibility&) = delete;
  X11Visibility& operator=(const X11Visibility&) = delete;

  // Follows `window` from now on; best before it is mapped, as a window already mapped
  // counts as uncovered until its next visibility event. Without an X display, or when
  // the window does not exist, it does not count.
  void Follow(std::uint32_t window);

  // `changed` runs now with the answer, then in Qt's event loop each time it changes.
  void ReportTo(std::function<void(bool visible)> changed);

 private:
  struct Followed {
    std::uint32_t window;
    bool mapped;
    bool covered;
  };

  bool Connect();
  void ReadEvents();
  Followed* Find(std::uint32_t window);
  void Handle(const xcb_generic_event_t& event);
  void PollMonitor();
  void Update();

  std::function<void(bool)> changed_;
  xcb_connection_t* connection_ = nullptr;
  std::unique_ptr<QSocketNotifier> notifier_;
  QTimer monitorPoll_;
  std::vector<Followed> followed_;
  bool monitorOn_ = true;
  bool visible_ = true;
};

}  // namespace sq::qt
