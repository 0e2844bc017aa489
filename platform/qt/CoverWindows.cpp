// The cover windows of the Linux full-screen saver.
#include "platform/qt/CoverWindows.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "platform/qt/SaverView.h"
#include "scene/Surface.h"

namespace sq::qt {

namespace {

MonitorRect RectOf(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

std::vector<Monitor> Monitors() {
  std::vector<Monitor> monitors;
  const QScreen* primary = QGuiApplication::primaryScreen();
  for (const QScreen* screen : QGuiApplication::screens())
    monitors.push_back({RectOf(screen->geometry()), screen == primary});
  return monitors;
}

}  // namespace

CoverWindow::CoverWindow(SaverView& view, QColor color) : view_(view), color_(color) {
  // Never the focus: the keyboard stays with the saver's view, and a click here is no
  // activation of another window.
  setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
  setTitle(QStringLiteral("Starquill"));
  setCursor(Qt::BlankCursor);
}

void CoverWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRect(QPoint(0, 0), size()), color_);
}

void CoverWindow::keyPressEvent(QKeyEvent*) { view_.KeyPressed(); }

void CoverWindow::mousePressEvent(QMouseEvent* event) { view_.MousePressed(*event); }

void CoverWindow::mouseReleaseEvent(QMouseEvent* event) { view_.MouseReleased(*this, *event); }

void CoverWindow::mouseMoveEvent(QMouseEvent* event) { view_.MouseMoved(*this, *event); }

CoverWindows::CoverWindows(SaverView& view, std::uint32_t backColor)
    : view_(view), color_(QColor::fromRgb(PixelFromColor(backColor))) {
  rebuild_.setSingleShot(true);
  rebuild_.setInterval(0);
  connect(&rebuild_, &QTimer::timeout, this, [this] { Rebuild(); });
}

CoverWindows::~CoverWindows() = default;

void CoverWindows::Show() {
  connect(qGuiApp, &QGuiApplication::screenAdded, this, [this] { FollowScreens(); });
  connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { rebuild_.start(); });
  connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] { rebuild_.start(); });
  FollowScreens();
  Rebuild();
}

void CoverWindows::FollowScreens() {
  // A connection per screen and change; a screen seen again is not connected twice.
  for (QScreen* screen : QGuiApplication::screens())
    connect(screen, &QScreen::geometryChanged, &rebuild_, qOverload<>(&QTimer::start), Qt::UniqueConnection);
  rebuild_.start();
}

void CoverWindows::Rebuild() {
  std::vector<MonitorRect> rects = CoverRects(Monitors());
  if (rects == rects_) return;
  windows_.clear();
  rects_ = std::move(rects);
  for (const MonitorRect& r : rects_) {
    const QRect geometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
    auto window = std::make_unique<CoverWindow>(view_, color_);
    if (QScreen* screen = QGuiApplication::screenAt(geometry.center())) window->setScreen(screen);
    // Without a window manager a full-screen request alone leaves the window 0x0.
    // (showFullScreen would also ask for the focus, which these windows never take.)
    window->setGeometry(geometry);
    window->setWindowState(Qt::WindowFullScreen);
    window->show();
    windows_.push_back(std::move(window));
  }
}

}  // namespace sq::qt
