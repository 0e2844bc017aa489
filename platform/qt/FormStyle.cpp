// Windows control measures on top of the application's style.
#include "platform/qt/FormStyle.h"

#include <QApplication>
#include <QPainter>
#include <QRegion>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace sq::qt {
namespace {

constexpr int kIndicator = 13;     // check box and radio button squares
constexpr int kLabelSpacing = 3;   // from the indicator to the text
constexpr int kButtonBorder = 1;   // beside a button's text, which may fill the rest
constexpr int kButtonBevel = 3;    // above and below a button's text
constexpr int kEditFrame = 2;      // a sunken edit border
constexpr int kSpinArrows = 16;    // the star count's arrow column

}  // namespace

// A style of its own (not the application's instance, which QProxyStyle would own).
FormStyle::FormStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

int FormStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
      return kIndicator;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
      return kLabelSpacing;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

int FormStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
  if (hint == SH_GroupBox_TextLabelVerticalAlignment) return Qt::AlignVCenter;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

// What each control needs to show its caption whole, as the Windows controls draw it.
QSize FormStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                  const QWidget* widget) const {
  switch (type) {
    case CT_CheckBox:
    case CT_RadioButton:
      return {kIndicator + kLabelSpacing + contents.width(), std::max(kIndicator, contents.height())};
    case CT_PushButton:
      return contents + QSize(2 * kButtonBorder, 2 * kButtonBevel);
    case CT_LineEdit: {
      // The star count's own edit has no frame: its box draws one.
      const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
      const int border = frame != nullptr && frame->lineWidth > 0 ? kEditFrame : 0;
      return contents + QSize(2 * border, 2 * border);
    }
    case CT_SpinBox:
      return contents + QSize(kSpinArrows + 2 * kEditFrame, 2 * kEditFrame);
    default:
      return QProxyStyle::sizeFromContents(type, option, contents, widget);
  }
}

// The caption sits a little in from the frame's left end, and the frame's top line runs
// through the caption's middle (drawComplexControl clears the line behind it).
QRect FormStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                const QWidget* widget) const {
  QRect rect = QProxyStyle::subControlRect(control, option, sub, widget);
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || box == nullptr || box->text.isEmpty()) return rect;
  const QRect label = QProxyStyle::subControlRect(control, option, SC_GroupBoxLabel, widget);
  if (sub == SC_GroupBoxLabel) rect.moveLeft(box->rect.left() + kGroupCaptionIndent);
  if (sub == SC_GroupBoxFrame) rect.setTop(label.center().y());
  return rect;
}

}  // namespace sq::qt

namespace sq::qt {

// An etched frame, a dark line with a light one inside it, broken where the caption
// sits (the application's style would draw its frame below the caption instead).
void FormStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || box == nullptr || !(box->subControls & SC_GroupBoxFrame)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
  QRegion around(box->rect);
  if (!box->text.isEmpty()) around -= subControlRect(control, option, SC_GroupBoxLabel, widget).adjusted(-2, 0, 2, 0);
  painter->save();
  painter->setClipRegion(around);
  painter->setPen(box->palette.color(QPalette::Dark));
  painter->drawRect(frame.adjusted(0, 0, -2, -2));
  painter->setPen(box->palette.color(QPalette::Light));
  painter->drawRect(frame.adjusted(1, 1, -1, -1));
  painter->restore();
  QStyleOptionGroupBox rest = *box;
  rest.subControls &= ~SC_GroupBoxFrame;
  QProxyStyle::drawComplexControl(control, &rest, painter, widget);
}

}  // namespace sq::qt
