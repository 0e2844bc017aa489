// Where the settings form's controls go: the layout table's places, or those places
// widened where a caption needs more room than the table gives (the English form).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "dialog/FormLayout.h"

namespace sq {

struct FormGeometry {
  // By ControlId, within the parent's client area; the form's own entry is unused.
  std::array<ControlRect, static_cast<std::size_t>(ControlId::Count)> rects{};
  int clientWidth = kFormClientWidth;
  int clientHeight = kFormClientHeight;

  const ControlRect& Rect(ControlId id) const { return rects[static_cast<std::size_t>(id)]; }
  // The control's rectangle within the form's client area.
  ControlRect FormRect(ControlId id) const;
};

// The layout table's places, unchanged (the Japanese form).
FormGeometry TableGeometry();

// The table grown so that each control is at least as wide as
// `neededWidths` (by ControlId; 0 where nothing is needed) says: a control widens to
// the right; what lies to its right on its line moves right when it would come closer
// than the table's gap (at most kControlGap); controls that share a left edge in the
// table move together; a group box widens to hold its children with the table's
// margin (at most kGroupMargin); the form widens with its groups, and its buttons keep
// to its bottom right corner. Heights do not change.
FormGeometry FitCaptions(std::span<const int> neededWidths);

// What a control's caption is measured as, for FitCaptions: a label's text, a check
// box's or radio button's text beside its box, a button's face, a group's caption on its
// frame. None where nothing is fitted: track bars, spin edits, swatches and edits, and
// the font labels, which show the chosen font rather than a caption.
enum class CaptionPlace : std::uint8_t { None, Label, BoxText, ButtonFace, GroupFrame };

CaptionPlace CaptionPlaceOf(const ControlSpec& control);

// FitCaptions with each control's need measured by `measure` in the layout's 96-dpi
// pixels, for every control whose place is not None; a label's need gets kLabelRoom
// on top, so that what follows does not touch its text.
FormGeometry FitCaptions(const std::function<int(const ControlSpec& control, CaptionPlace place)>& measure);

inline constexpr int kControlGap = 8;
// What a label's caption needs after its text, so that what follows does not touch it.
inline constexpr int kLabelRoom = 4;
inline constexpr int kGroupMargin = 8;

}  // namespace sq
