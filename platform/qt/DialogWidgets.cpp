// The track bar, the spin edit and the colour swatch of the settings form.
#include "platform/qt/DialogWidgets.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace sq::qt {

QColor ToQColor(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

std::uint32_t ToColorRef(const QColor& color) {
  return static_cast<std::uint32_t>(color.red()) | static_cast<std::uint32_t>(color.green()) << 8 |
         static_cast<std::uint32_t>(color.blue()) << 16;
}

TrackBar::TrackBar(const TrackBarRange& range, QWidget* parent) : QSlider(Qt::Horizontal, parent), range_(range) {
  setRange(range.min, range.max);
  setSingleStep(range.lineStep);
  setPageStep(range.pageStep);
  setTickInterval(range.tickFrequency);
  setTickPosition(QSlider::TicksBelow);
}

void TrackBar::keyPressEvent(QKeyEvent* event) {
  TrackBarKey key;
  switch (event->key()) {
    case Qt::Key_Left: key = TrackBarKey::Left; break;
    case Qt::Key_Right: key = TrackBarKey::Right; break;
    case Qt::Key_Up: key = TrackBarKey::Up; break;
    case Qt::Key_Down: key = TrackBarKey::Down; break;
    case Qt::Key_PageUp: key = TrackBarKey::PageUp; break;
    case Qt::Key_PageDown: key = TrackBarKey::PageDown; break;
    case Qt::Key_Home: key = TrackBarKey::Home; break;
    case Qt::Key_End: key = TrackBarKey::End; break;
    default:
      QSlider::keyPressEvent(event);
      return;
  }
  setValue(TrackBarKeyPosition(range_, value(), key));
  event->accept();
}

SpinEditBox::SpinEditBox(const SettingRange& range, QWidget* parent) : QAbstractSpinBox(parent), range_(range) {
  SetText(QString::fromStdString(SpinEditText(range_, range_.low)));
}

void SpinEditBox::SetText(const QString& text) { lineEdit()->setText(text); }

void SpinEditBox::stepBy(int steps) {
  SetText(QString::fromStdString(SpinEditText(range_, SpinStepValue(range_, text().toStdString(), steps))));
  selectAll();
}

// Page Up and Page Down do not step: the arrows go one at a time.
void SpinEditBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
    event->ignore();
    return;
  }
  QAbstractSpinBox::keyPressEvent(event);
}

// A text that is not the plain number in range steps both ways, to that number.
QAbstractSpinBox::StepEnabled SpinEditBox::stepEnabled() const {
  const std::string typed = text().toStdString();
  const std::int32_t value = SpinEditValue(range_, typed);
  if (typed != SpinEditText(range_, value)) return StepUpEnabled | StepDownEnabled;
  StepEnabled enabled = StepNone;
  if (value < range_.high) enabled |= StepUpEnabled;
  if (value > range_.low) enabled |= StepDownEnabled;
  return enabled;
}

// Only what can make up a number may be typed; whether it is one is decided on reading.
QValidator::State SpinEditBox::validate(QString& input, int&) const {
  for (QChar c : input) {
    if ((c < u'0' || c > u'9') && c != u'+' && c != u'-' && c != u' ') return QValidator::Invalid;
  }
  return QValidator::Acceptable;
}

void SpinEditBox::focusOutEvent(QFocusEvent* event) {
  const QString after = QString::fromStdString(SpinTextOnExit(range_, text().toStdString()));
  if (after != text()) SetText(after);
  QAbstractSpinBox::focusOutEvent(event);
}

ColorSwatch::ColorSwatch(QWidget* parent) : QWidget(parent) {}

void ColorSwatch::SetColor(std::uint32_t bgr) {
  color_ = bgr;
  update();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  painter.fillRect(rect().adjusted(1, 1, -1, -1), ToQColor(color_));
}

}  // namespace sq::qt
