// A window of the saver's own inside a foreign X11 window (a preview host, or the window
// xscreensaver or a screen locker gives its savers), made on Qt's xcb connection but not
// as a QWindow. Qt asks the window manager for _NET_WM_STATE changes (client messages
// to the root window) for every window it makes, and a window inside another program's
// window is no business of the window manager's: a locker that owns that window
// (xsecurelock) logs each such message as unexpected.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QSize>

#include <cstdint>
#include <functional>

namespace sq::qt {

class ChildWindow final : public QAbstractNativeEventFilter {
 public:
  // `exposed` runs in Qt's event loop when what the window shows must be drawn again.
  explicit ChildWindow(std::function<void()> exposed);
  // Destroys the window, if the parent has not taken it along already.
  ~ChildWindow() override;
  ChildWindow(const ChildWindow&) = delete;
  ChildWindow& operator=(const ChildWindow&) = delete;

  // Makes the window, unmapped, at (0, 0) of `parent` with `size`; false without an X
  // display or when the parent does not exist.
  bool Create(std::uint32_t parent, QSize size);
  void Show();
  // 0 until made.
  std::uint32_t Id() const { return id_; }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  std::function<void()> exposed_;
  std::uint32_t id_ = 0;
};

}  // namespace sq::qt
