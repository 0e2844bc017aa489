// The settings form's layout, shared by both platform views: every control with its
// kind, parent, position and size at 96 dpi, caption, tab order and, for labels, the
// control their access key moves the focus to. A "&" in a caption marks the access
// key; a letter in parentheses without "&" is plain text.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "dialog/ControlRanges.h"

namespace sq {

inline constexpr std::string_view kFormCaption = "Starquillの設定";
inline constexpr int kFormClientWidth = 457;
inline constexpr int kFormClientHeight = 273;
inline constexpr std::string_view kFormFontFace = "ＭＳ Ｐゴシック";
inline constexpr int kFormFontPixels = 12;
inline constexpr std::uint8_t kShiftJisCharset = 128;

enum class ControlKind : std::uint8_t {
  GroupBox,
  Label,
  TrackBar,
  CheckBox,
  RadioButton,
  RadioGroup,  // a group box holding radio buttons (its items are listed as children)
  SpinEdit,
  Shape,       // a colour swatch
  Button,
  Edit,
};

enum class ControlId : std::uint8_t {
  None,  // the form itself, as a parent
  gbxBackgnd, Label1, Label8, tbrWarpSpeed, Label7,
  gbxCamera, rdbIsSpeed, rdbIsInitial, Label2, Label9, tbrRotSpeed, Label10,
  chkDissolve, cbxShake, Label18, speNumStars, Label19,
  Label3, shpLineColor, btnStarChange, Label4, shpBackColor, btnBackChange,
  gbxChar, Label5, Label15, tbrMirelRadius, Label14,
  gbxTurn, rdbChrSpeed, rdbChrInitial, Label6, Label11, tbrMirelRot, Label12,
  rgpFlightChar, rgpFlightMirel, rgpFlightTovi, rgpFlightBoth,
  chkShowTelop, gbxTelop, lblFontName, lblFontSize, btnTelopFont,
  Label20, edtTelopString, Label13, Label16, tbrTextSpeed, Label17,
  chkShowFPS, btnOK, btnCancel,
  Count,
};

struct ControlRect {
  int left, top, width, height;
};

struct ControlSpec {
  ControlId id;
  ControlKind kind;
  ControlId parent;        // None: the form
  ControlRect rect;        // within the parent's client area
  std::string_view caption;
  int tab;                 // order among the parent's tab stops; -1 for none
  ControlId focusControl;  // labels: where the access key leads
};

// Every control, in the order of the layout tables.
std::span<const ControlSpec> FormControls();

const ControlSpec& ControlOf(ControlId id);

// The control's rectangle within the form's client area.
ControlRect FormRect(ControlId id);

// The range and steps of a track bar.
const TrackBarRange& TrackBarRangeOf(ControlId trackBar);

// Whether Tab can reach the control: one with a tab order that is not a group box. Of
// a radio group's buttons only one is a stop at a time (RadioTabStop).
bool IsTabStop(const ControlSpec& control);

// All controls flattened in tab order: a parent before its children, siblings by tab
// order, each label right before its focus control, other labels after their tab
// stops. Windows keep this order as their tab order when created in it.
std::vector<ControlId> CreationOrder();

}  // namespace sq
