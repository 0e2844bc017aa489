// The settings form's widget style: the application's style with the measures of the
// Windows controls the layout was drawn for, so every caption fits the size the layout
// gives its control. Check boxes and radio buttons take a 13-pixel indicator and 3
// pixels before the text, buttons and edits a thin border without Qt's minimum widths
// and focus margins, and a group box draws its caption on its frame line.
#pragma once

#include <QProxyStyle>

namespace sq::qt {

// A group's caption, from the frame's left end.
inline constexpr int kGroupCaptionIndent = 6;

class FormStyle final : public QProxyStyle {
 public:
  FormStyle();

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                         const QWidget* widget) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;
};

}  // namespace sq::qt
