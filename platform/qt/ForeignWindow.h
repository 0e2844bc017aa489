// A foreign X11 window the saver draws into (a preview host, or xscreensaver's window):
// its size from the X server, and word when it is destroyed. Qt itself reports such a
// window as 0x0 and tells its children nothing when it goes away.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QSize>

#include <cstdint>
#include <functional>

namespace sq::qt {

class ForeignWindow final : public QAbstractNativeEventFilter {
 public:
  // `hostGone` runs when the window is destroyed.
  ForeignWindow(std::uint32_t id, std::function<void()> hostGone);
  ~ForeignWindow() override;
  ForeignWindow(const ForeignWindow&) = delete;
  ForeignWindow& operator=(const ForeignWindow&) = delete;

  // Reads the window's size and asks the server for its structure events; false when
  // the id names no window (or the application does not run on X11).
  bool Watch();
  QSize Size() const { return size_; }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  std::uint32_t id_;
  std::function<void()> hostGone_;
  QSize size_;
  bool watching_ = false;
};

}  // namespace sq::qt
