// Controls of the settings form that Qt has no ready widget for: the track bar with the
// Windows keys, the spin edit, whose text may hold any number until the field loses the
// focus, and the colour swatch.
#pragma once

#include <QAbstractSpinBox>
#include <QColor>
#include <QSlider>
#include <QWidget>

#include <cstdint>

#include "dialog/ControlRanges.h"

namespace sq::qt {

// A GDI colour (0x00BBGGRR) as a Qt colour, and back.
QColor ToQColor(std::uint32_t bgr);
std::uint32_t ToColorRef(const QColor& color);

// A horizontal slider whose keys move it as the Windows track bar's do: Up and Page Up
// lower the value, Down and Page Down raise it.
class TrackBar : public QSlider {
  Q_OBJECT
 public:
  TrackBar(const TrackBarRange& range, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TrackBarRange range_;
};

// An edit with up and down arrows over a range (the star count's 100..2000), one at a
// time. Typing is not bound to the range: the number is brought into range when the
// field loses the focus, when it is read, and when an arrow steps from it.
class SpinEditBox : public QAbstractSpinBox {
  Q_OBJECT
 public:
  SpinEditBox(const SettingRange& range, QWidget* parent);
  void SetText(const QString& text);
  void stepBy(int steps) override;

 protected:
  StepEnabled stepEnabled() const override;
  QValidator::State validate(QString& input, int& pos) const override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  SettingRange range_;
};

// A rectangle filled with a colour and outlined in black.
class ColorSwatch : public QWidget {
  Q_OBJECT
 public:
  explicit ColorSwatch(QWidget* parent);
  void SetColor(std::uint32_t bgr);
  std::uint32_t Color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::uint32_t color_ = 0xFFFFFF;
};

}  // namespace sq::qt
