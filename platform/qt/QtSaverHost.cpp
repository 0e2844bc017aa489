// The Linux saver host.
#include "platform/qt/QtSaverHost.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/qtbase/FileStore.h"

namespace sq::qt {

namespace {

QRect PrimaryScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry() : QRect();
}

}  // namespace

QtSaverHost::QtSaverHost(SaverView& view, double dotsPerInch, QWindow* previewParent, QSize previewSize)
    : view_(view), text_(dotsPerInch), previewParent_(previewParent), previewSize_(previewSize) {}

std::unique_ptr<ValueStore> QtSaverHost::OpenStore() { return std::make_unique<FileStore>(); }

std::int32_t QtSaverHost::ScreenWidth() { return PrimaryScreen().width(); }

std::int32_t QtSaverHost::ScreenHeight() { return PrimaryScreen().height(); }

// Screen coordinates count from the primary screen's top-left corner, as on Windows,
// where that corner is the origin; on X11 the primary screen may lie anywhere.
void QtSaverHost::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  view_.setGeometry(QRect(PrimaryScreen().topLeft() + QPoint(left, top), QSize(width, height)));
  client_ = QSize(width, height);
}

Point QtSaverHost::CursorPos() {
  const QPoint p = view_.Pointer() - PrimaryScreen().topLeft();
  return {p.x(), p.y()};
}

void QtSaverHost::HideCursor() { view_.setCursor(Qt::BlankCursor); }

void QtSaverHost::BecomePreviewChild() {
  if (previewParent_ == nullptr) return;
  view_.setParent(previewParent_);
  view_.setGeometry(0, 0, previewSize_.width(), previewSize_.height());
  client_ = previewSize_;
}

}  // namespace sq::qt
