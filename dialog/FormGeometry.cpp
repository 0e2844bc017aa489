// The fitting of the layout table to its captions.
#include "dialog/FormGeometry.h"

#include <algorithm>
#include <vector>

namespace sq {
namespace {

using enum ControlId;

std::size_t Index(ControlId id) { return static_cast<std::size_t>(id); }

int Right(const ControlRect& r) { return r.left + r.width; }

bool SameLine(const ControlRect& a, const ControlRect& b) {
  return a.top < b.top + b.height && b.top < a.top + a.height;
}

bool IsGroup(const ControlSpec& c) { return c.kind == ControlKind::GroupBox || c.kind == ControlKind::RadioGroup; }

int Depth(ControlId id) {
  int depth = 0;
  for (ControlId p = ControlOf(id).parent; p != None; p = ControlOf(p).parent) ++depth;
  return depth;
}

std::vector<const ControlSpec*> ChildrenOf(ControlId parent) {
  std::vector<const ControlSpec*> children;
  for (const ControlSpec& c : FormControls()) {
    if (c.parent == parent) children.push_back(&c);
  }
  return children;
}

// Places the children of one parent whose widths are already final: each moves right as
// far as its left neighbours on its line push it, and a column (one left edge in the
// table) moves as far as its furthest pushed member, until nothing moves any more.
void PlaceChildren(const std::vector<const ControlSpec*>& children, FormGeometry& geometry) {
  bool moved = true;
  while (moved) {
    moved = false;
    for (const ControlSpec* c : children) {
      int left = geometry.Rect(c->id).left;
      for (const ControlSpec* d : children) {
        if (d == c || !SameLine(d->rect, c->rect) || d->rect.left >= c->rect.left) continue;
        const ControlRect& placed = geometry.Rect(d->id);
        if (Right(d->rect) <= c->rect.left) {
          left = std::max(left, Right(placed) + std::min(c->rect.left - Right(d->rect), kControlGap));
        } else {
          // A control lying on another one (a check box as its group's title) moves with it.
          left = std::max(left, c->rect.left + placed.left - d->rect.left);
        }
      }
      for (const ControlSpec* d : children) {
        if (d->rect.left == c->rect.left) left = std::max(left, geometry.Rect(d->id).left);
      }
      if (left != geometry.Rect(c->id).left) {
        geometry.rects[Index(c->id)].left = left;
        moved = true;
      }
    }
  }
}

// The width a parent needs around its placed children.
int WidthAround(const std::vector<const ControlSpec*>& children, const FormGeometry& geometry, int tableWidth) {
  int width = tableWidth;
  for (const ControlSpec* c : children) {
    const int margin = std::clamp(tableWidth - Right(c->rect), 0, kGroupMargin);
    width = std::max(width, Right(geometry.Rect(c->id)) + margin);
  }
  return width;
}

}  // namespace

ControlRect FormGeometry::FormRect(ControlId id) const {
  ControlRect r = Rect(id);
  for (ControlId p = ControlOf(id).parent; p != None; p = ControlOf(p).parent) {
    r.left += Rect(p).left;
    r.top += Rect(p).top;
  }
  return r;
}

FormGeometry TableGeometry() {
  FormGeometry geometry;
  for (const ControlSpec& c : FormControls()) geometry.rects[Index(c.id)] = c.rect;
  return geometry;
}

FormGeometry FitCaptions(std::span<const int> neededWidths) {
  FormGeometry geometry = TableGeometry();
  auto needed = [&](ControlId id) { return Index(id) < neededWidths.size() ? neededWidths[Index(id)] : 0; };
  for (const ControlSpec& c : FormControls()) {
    geometry.rects[Index(c.id)].width = std::max(c.rect.width, needed(c.id));
  }

  // Innermost parents first, so that a group's width is final before its parent places it.
  std::vector<ControlId> parents{None};
  for (const ControlSpec& c : FormControls()) {
    if (IsGroup(c)) parents.push_back(c.id);
  }
  std::stable_sort(parents.begin(), parents.end(), [](ControlId a, ControlId b) {
    return (a == None ? -1 : Depth(a)) > (b == None ? -1 : Depth(b));
  });
  for (ControlId parent : parents) {
    const std::vector<const ControlSpec*> children = ChildrenOf(parent);
    PlaceChildren(children, geometry);
    if (parent != None) {
      ControlRect& box = geometry.rects[Index(parent)];
      box.width = std::max(box.width, WidthAround(children, geometry, ControlOf(parent).rect.width));
      continue;
    }
    geometry.clientWidth = WidthAround(children, geometry, kFormClientWidth);
    // The form's buttons keep to its right edge, as far from it as in the table.
    int tableRight = 0, placedRight = 0;
    for (const ControlSpec* c : children) {
      if (c->kind != ControlKind::Button) continue;
      tableRight = std::max(tableRight, Right(c->rect));
      placedRight = std::max(placedRight, Right(geometry.Rect(c->id)));
    }
    const int shift = geometry.clientWidth - (kFormClientWidth - tableRight) - placedRight;
    for (const ControlSpec* c : children) {
      if (c->kind == ControlKind::Button && shift > 0) geometry.rects[Index(c->id)].left += shift;
    }
  }
  return geometry;
}

CaptionPlace CaptionPlaceOf(const ControlSpec& control) {
  switch (control.kind) {
    case ControlKind::Label:
      return control.id == ControlId::FontNameLabel || control.id == ControlId::FontSizeLabel ? CaptionPlace::None
                                                                                              : CaptionPlace::Label;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      return CaptionPlace::BoxText;
    case ControlKind::Button:
      return CaptionPlace::ButtonFace;
    case ControlKind::GroupBox:
    case ControlKind::RadioGroup:
      return CaptionPlace::GroupFrame;
    case ControlKind::TrackBar:
    case ControlKind::SpinEdit:
    case ControlKind::Shape:
    case ControlKind::Edit:
      break;
  }
  return CaptionPlace::None;
}

FormGeometry FitCaptions(const std::function<int(const ControlSpec& control, CaptionPlace place)>& measure) {
  std::vector<int> needs(Index(ControlId::Count), 0);
  for (const ControlSpec& c : FormControls()) {
    const CaptionPlace place = CaptionPlaceOf(c);
    if (place == CaptionPlace::None) continue;
    needs[Index(c.id)] = measure(c, place) + (place == CaptionPlace::Label ? kLabelRoom : 0);
  }
  return FitCaptions(needs);
}

}  // namespace sq
