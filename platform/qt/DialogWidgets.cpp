// The star-count spin edit and the colour swatch of the settings form.
#include "platform/qt/DialogWidgets.h"

#include <QLineEdit>
#include <QPainter>

#include "dialog/ControlRanges.h"

namespace sq {

QColor ToQColor(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

std::uint32_t ToColourRef(const QColor& colour) {
  return static_cast<std::uint32_t>(colour.red()) | static_cast<std::uint32_t>(colour.green()) << 8 |
         static_cast<std::uint32_t>(colour.blue()) << 16;
}

StarCountBox::StarCountBox(QWidget* parent) : QAbstractSpinBox(parent) {
  setAccelerated(true);
  setText(QString::fromStdString(SpinEditText(kNumStarsMin)));
}

void StarCountBox::setText(const QString& text) { lineEdit()->setText(text); }

void StarCountBox::stepBy(int steps) {
  const std::int32_t value = SpinEditValue(text().toStdString());
  setText(QString::fromStdString(SpinEditText(value + steps)));
  selectAll();
}

// A text that is not the plain number in range steps both ways, to that number.
QAbstractSpinBox::StepEnabled StarCountBox::stepEnabled() const {
  const std::string typed = text().toStdString();
  const std::int32_t value = SpinEditValue(typed);
  if (typed != SpinEditText(value)) return StepUpEnabled | StepDownEnabled;
  StepEnabled enabled = StepNone;
  if (value < kNumStarsMax) enabled |= StepUpEnabled;
  if (value > kNumStarsMin) enabled |= StepDownEnabled;
  return enabled;
}

// Only what can make up a number may be typed; whether it is one is decided on reading.
QValidator::State StarCountBox::validate(QString& input, int&) const {
  for (QChar c : input) {
    if ((c < u'0' || c > u'9') && c != u'+' && c != u'-' && c != u' ') return QValidator::Invalid;
  }
  return QValidator::Acceptable;
}

void StarCountBox::focusOutEvent(QFocusEvent* event) {
  const QString after = QString::fromStdString(SpinTextOnExit(text().toStdString()));
  if (after != text()) setText(after);
  QAbstractSpinBox::focusOutEvent(event);
}

ColourSwatch::ColourSwatch(QWidget* parent) : QWidget(parent) {}

void ColourSwatch::setColour(std::uint32_t bgr) {
  colour_ = bgr;
  update();
}

void ColourSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  painter.fillRect(rect().adjusted(1, 1, -1, -1), ToQColor(colour_));
}

}  // namespace sq
