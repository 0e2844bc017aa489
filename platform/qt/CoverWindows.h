// The windows that cover every monitor but the primary while the full-screen saver
// runs: borderless, above other windows, of the background colour, pointer hidden.
// Each is painted when the window system shows it and never per frame. Their input
// goes to the saver's view, which applies the saver's rules to it as to its own.
// The set follows the monitors: a monitor added, removed or moved rebuilds it.
#pragma once

#include <QColor>
#include <QObject>
#include <QRasterWindow>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <vector>

#include "saver/CoverMonitors.h"

namespace sq::qt {

class SaverView;

class CoverWindow final : public QRasterWindow {
 public:
  CoverWindow(SaverView& view, QColor color);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  SaverView& view_;
  QColor color_;
};

class CoverWindows final : public QObject {
 public:
  // `backColor` is the settings' 0x00BBGGRR colour.
  CoverWindows(SaverView& view, std::uint32_t backColor);
  ~CoverWindows() override;

  // Covers the monitors as they are now, and from then on as they change.
  void Show();

 private:
  void Rebuild();
  void FollowScreens();

  SaverView& view_;
  QColor color_;
  QTimer rebuild_;  // one rebuild for a burst of changes, once Qt has finished them
  std::vector<MonitorRect> rects_;
  std::vector<std::unique_ptr<CoverWindow>> windows_;
};

}  // namespace sq::qt
