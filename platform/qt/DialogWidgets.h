// Two controls of the settings form that Qt has no ready widget for: the star-count
// spin edit, whose text may hold any number until the field loses the focus, and the
// colour swatch.
#pragma once

#include <QAbstractSpinBox>
#include <QColor>
#include <QWidget>

#include <cstdint>

namespace sq {

// A GDI colour (0x00BBGGRR) as a Qt colour, and back.
QColor ToQColor(std::uint32_t bgr);
std::uint32_t ToColourRef(const QColor& colour);

// An edit with up and down arrows over 100..2000. Typing is not bound to the range:
// the number is brought into range when the field loses the focus and when it is read.
class StarCountBox : public QAbstractSpinBox {
  Q_OBJECT
 public:
  explicit StarCountBox(QWidget* parent);
  void setText(const QString& text);
  void stepBy(int steps) override;

 protected:
  StepEnabled stepEnabled() const override;
  QValidator::State validate(QString& input, int& pos) const override;
  void focusOutEvent(QFocusEvent* event) override;
};

// A rectangle filled with a colour and outlined in black.
class ColourSwatch : public QWidget {
  Q_OBJECT
 public:
  explicit ColourSwatch(QWidget* parent);
  void setColour(std::uint32_t bgr);
  std::uint32_t colour() const { return colour_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::uint32_t colour_ = 0xFFFFFF;
};

}  // namespace sq
