// The settings form's layout, shared by both platform views: every control with its
// kind, parent, position and size at 96 dpi (the Japanese form's), caption, tab order
// and, for labels, the control their access key moves the focus to. A "&" in a
// caption marks the access key; a letter in parentheses without "&" is plain text.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "settings/ControlId.h"
#include "text/UiText.h"

namespace sq {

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

struct ControlRect {
  int left, top, width, height;
};

struct ControlSpec {
  ControlId id;
  ControlKind kind;
  ControlId parent;        // None: the form
  ControlRect rect;        // within the parent's client area
  TextId caption;          // None: no caption
  int tab;                 // order among the parent's tab stops; -1 for none
  ControlId focusControl;  // labels: where the access key leads
};

// Every control, in the order of the layout tables.
std::span<const ControlSpec> FormControls();

const ControlSpec& ControlOf(ControlId id);

// The control's caption in the language.
std::string_view CaptionOf(ControlId id, Language language);

// The control's rectangle within the form's client area.
ControlRect FormRect(ControlId id);

// Whether Tab can reach the control: one with a tab order that is not a group box. Of
// a radio group's buttons only one is a stop at a time (RadioTabStop).
bool IsTabStop(const ControlSpec& control);

// All controls flattened in tab order: a parent before its children, siblings by tab
// order, each label right before its focus control, other labels after their tab
// stops. Windows keep this order as their tab order when created in it.
std::vector<ControlId> CreationOrder();

}  // namespace sq
