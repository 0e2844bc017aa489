// The settings form's control table and the orders derived from it.
#include "dialog/FormLayout.h"

#include <algorithm>
#include <array>

namespace sq {
namespace {

using enum ControlId;
using K = ControlKind;

// The radio group's three columns: width (201 - 10) / 3, below a caption line of the
// 12-pixel font.
constexpr int kItemWidth = (201 - 10) / 3;

// Each rect is relative to its parent's client area, so moving a group moves all it holds. Tab
// numbers count separately within each parent and need not follow the row order: StarCountSpin has
// 6 but stands before StarColorButton with 4. They must differ among siblings, because the sort in
// AppendChildren leaves equal ones in no fixed order. ShowMessageBox lies on the top edge of
// MessageGroup, which has no caption of its own, yet its parent is the form, so its position is
// not relative to that group.
constexpr std::array kControls{
    ControlSpec{BackgroundGroup, K::GroupBox, None, {8, 0, 217, 185}, TextId::BackgroundGroup, 0, None},
    ControlSpec{WarpSpeedLabel, K::Label, BackgroundGroup, {8, 16, 67, 12}, TextId::WarpSpeedLabel, -1, WarpSpeedBar},
    ControlSpec{WarpSlowLabel, K::Label, BackgroundGroup, {80, 16, 12, 12}, TextId::SlowLabel, -1, None},
    ControlSpec{WarpSpeedBar, K::TrackBar, BackgroundGroup, {96, 12, 97, 22}, TextId::None, 0, None},
    ControlSpec{WarpFastLabel, K::Label, BackgroundGroup, {193, 16, 12, 12}, TextId::FastLabel, -1, None},
    ControlSpec{CameraTurnGroup, K::GroupBox, BackgroundGroup, {8, 32, 201, 57}, TextId::CameraTurnGroup, 1, None},
    ControlSpec{CameraSpeedButton, K::RadioButton, CameraTurnGroup, {8, 14, 81, 17}, TextId::CameraSpeedButton, 1, None},
    ControlSpec{CameraInitialButton, K::RadioButton, CameraTurnGroup, {104, 14, 89, 17}, TextId::CameraInitialButton, 2, None},
    ControlSpec{CameraValueLabel, K::Label, CameraTurnGroup, {32, 35, 30, 12}, TextId::CameraValueLabel, -1, CameraTurnBar},
    ControlSpec{CameraLeftLabel, K::Label, CameraTurnGroup, {72, 35, 12, 12}, TextId::LeftLabel, -1, None},
    ControlSpec{CameraTurnBar, K::TrackBar, CameraTurnGroup, {88, 33, 97, 22}, TextId::None, 0, None},
    ControlSpec{CameraRightLabel, K::Label, CameraTurnGroup, {185, 35, 12, 12}, TextId::RightLabel, -1, None},
    ControlSpec{DissolveBox, K::CheckBox, BackgroundGroup, {8, 96, 129, 17}, TextId::DissolveBox, 2, None},
    ControlSpec{ShakeBox, K::CheckBox, BackgroundGroup, {8, 112, 89, 17}, TextId::ShakeBox, 3, None},
    ControlSpec{StarCountLabel, K::Label, BackgroundGroup, {152, 96, 54, 12}, TextId::StarCountLabel, -1, StarCountSpin},
    ControlSpec{StarCountSpin, K::SpinEdit, BackgroundGroup, {152, 112, 57, 21}, TextId::None, 6, None},
    ControlSpec{StarCountRangeLabel, K::Label, BackgroundGroup, {152, 136, 56, 12}, TextId::StarCountRangeLabel, -1, None},
    ControlSpec{StarColorLabel, K::Label, BackgroundGroup, {8, 137, 36, 12}, TextId::StarColorLabel, -1, None},
    ControlSpec{StarColorSwatch, K::Shape, BackgroundGroup, {56, 129, 25, 25}, TextId::None, -1, None},
    ControlSpec{StarColorButton, K::Button, BackgroundGroup, {88, 129, 57, 25}, TextId::StarColorButton, 4, None},
    ControlSpec{BackColorLabel, K::Label, BackgroundGroup, {8, 161, 48, 12}, TextId::BackColorLabel, -1, None},
    ControlSpec{BackColorSwatch, K::Shape, BackgroundGroup, {56, 153, 25, 25}, TextId::None, -1, None},
    ControlSpec{BackColorButton, K::Button, BackgroundGroup, {88, 153, 57, 25}, TextId::BackColorButton, 5, None},

    ControlSpec{CharactersGroup, K::GroupBox, None, {232, 0, 217, 137}, TextId::CharactersGroup, 1, None},
    ControlSpec{OrbitRadiusLabel, K::Label, CharactersGroup, {8, 16, 42, 12}, TextId::OrbitRadiusLabel, -1, OrbitRadiusBar},
    ControlSpec{OrbitCenterLabel, K::Label, CharactersGroup, {72, 16, 24, 12}, TextId::OrbitCenterLabel, -1, None},
    ControlSpec{OrbitRadiusBar, K::TrackBar, CharactersGroup, {96, 12, 97, 22}, TextId::None, 0, None},
    ControlSpec{OrbitOuterLabel, K::Label, CharactersGroup, {193, 16, 12, 12}, TextId::OrbitOuterLabel, -1, None},
    ControlSpec{OrbitTurnGroup, K::GroupBox, CharactersGroup, {8, 32, 201, 57}, TextId::OrbitTurnGroup, 1, None},
    ControlSpec{OrbitSpeedButton, K::RadioButton, OrbitTurnGroup, {8, 14, 81, 17}, TextId::OrbitSpeedButton, 1, None},
    ControlSpec{OrbitInitialButton, K::RadioButton, OrbitTurnGroup, {104, 14, 89, 17}, TextId::OrbitInitialButton, 2, None},
    ControlSpec{OrbitValueLabel, K::Label, OrbitTurnGroup, {32, 35, 28, 12}, TextId::OrbitValueLabel, -1, OrbitTurnBar},
    ControlSpec{OrbitLeftLabel, K::Label, OrbitTurnGroup, {72, 35, 12, 12}, TextId::LeftLabel, -1, None},
    ControlSpec{OrbitTurnBar, K::TrackBar, OrbitTurnGroup, {88, 33, 97, 22}, TextId::None, 0, None},
    ControlSpec{OrbitRightLabel, K::Label, OrbitTurnGroup, {185, 35, 12, 12}, TextId::RightLabel, -1, None},
    ControlSpec{FlyingGroup, K::RadioGroup, CharactersGroup, {8, 96, 201, 33}, TextId::FlyingGroup, 2, None},
    ControlSpec{FlyingMirelButton, K::RadioButton, FlyingGroup, {8, 13, kItemWidth, 16}, TextId::FlyingMirelButton, 0, None},
    ControlSpec{FlyingToviButton, K::RadioButton, FlyingGroup, {8 + kItemWidth, 13, kItemWidth, 16}, TextId::FlyingToviButton,
                1, None},
    ControlSpec{FlyingBothButton, K::RadioButton, FlyingGroup, {8 + 2 * kItemWidth, 13, kItemWidth, 16},
                TextId::FlyingBothButton, 2, None},

    ControlSpec{ShowMessageBox, K::CheckBox, None, {240, 143, 113, 17}, TextId::ShowMessageBox, 2, None},
    ControlSpec{MessageGroup, K::GroupBox, None, {232, 144, 217, 89}, TextId::None, 3, None},
    ControlSpec{FontNameLabel, K::Label, MessageGroup, {8, 16, 64, 12}, TextId::FontNameLabel, -1, None},
    ControlSpec{FontSizeLabel, K::Label, MessageGroup, {120, 16, 56, 12}, TextId::FontSizeLabel, -1, None},
    ControlSpec{FontButton, K::Button, MessageGroup, {144, 16, 65, 25}, TextId::FontButton, 0, None},
    ControlSpec{MessageTextLabel, K::Label, MessageGroup, {8, 40, 59, 12}, TextId::MessageTextLabel, -1, MessageEdit},
    ControlSpec{MessageEdit, K::Edit, MessageGroup, {72, 40, 137, 20}, TextId::MessageEdit, 1, None},
    ControlSpec{MessageSpeedLabel, K::Label, MessageGroup, {8, 67, 41, 12}, TextId::MessageSpeedLabel, -1, MessageSpeedBar},
    ControlSpec{MessageSlowLabel, K::Label, MessageGroup, {80, 67, 12, 12}, TextId::SlowLabel, -1, None},
    ControlSpec{MessageSpeedBar, K::TrackBar, MessageGroup, {96, 65, 97, 22}, TextId::None, 2, None},
    ControlSpec{MessageFastLabel, K::Label, MessageGroup, {197, 67, 12, 12}, TextId::FastLabel, -1, None},
    ControlSpec{ShowFpsBox, K::CheckBox, None, {8, 192, 73, 17}, TextId::ShowFpsBox, 4, None},
    ControlSpec{OkButton, K::Button, None, {280, 240, 81, 25}, TextId::OkButton, 5, None},
    ControlSpec{CancelButton, K::Button, None, {368, 240, 81, 25}, TextId::CancelButton, 6, None},
};

// The table lists the controls in the order of ControlId, so an id indexes it.
constexpr bool InIdOrder() {
  // Runs at compile time, so a row put in the wrong place stops the build instead of making
  // ControlOf return another control's row.
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    // Ids in the table start at 1, hence the shift by one: row 0 must hold the id numbered 1.
    if (static_cast<std::size_t>(kControls[i].id) != i + 1) return false;
  }
  // The loop alone would accept a table whose last rows were left out. Comparing the size with the
  // ids between 0 and Count catches that, so a new ControlId needs a row here.
  return kControls.size() == static_cast<std::size_t>(Count) - 1;
}
// ControlOf relies on this order and does no search of its own.
static_assert(InIdOrder());

// Appends everything below one parent, depth first. A control with neither a tab number nor a
// focus control goes last. For CameraTurnGroup the result is CameraValueLabel, CameraTurnBar (tab
// 0), CameraSpeedButton (1), CameraInitialButton (2), then CameraLeftLabel and CameraRightLabel.
// Rows outside these patterns would be lost or doubled: a focus label must share its target's
// parent and have tab -1, and its target must have a tab number.
void AppendChildren(ControlId parent, std::vector<ControlId>& out) {
  // Pointers into the constexpr table stay valid throughout the recursion, and sorting them leaves
  // the table itself in id order.
  std::vector<const ControlSpec*> stops;
  for (const ControlSpec& c : kControls) {
    // Groups count as stops here even though IsTabStop refuses them, since their tab number
    // decides where their children come among the siblings.
    if (c.parent == parent && c.tab >= 0) stops.push_back(&c);
  }
  std::sort(stops.begin(), stops.end(),
                   [](const ControlSpec* a, const ControlSpec* b) { return a->tab < b->tab; });
  // Goes by tab number, not by table row, so StarColorButton (4) and BackColorButton (5) come
  // before StarCountSpin (6).
  for (const ControlSpec* stop : stops) {
    for (const ControlSpec& c : kControls) {
      // The label must come directly before its control: on Windows an access key on a static text
      // moves the focus to the next control in the tab order that can take it.
      if (c.parent == parent && c.focusControl == stop->id) out.push_back(c.id);
    }
    // The parent is added before its children, so whoever creates the controls in this order
    // already has a parent to put each child into.
    out.push_back(stop->id);
    // For a control without children this adds nothing, so no test for group kinds is needed. It
    // also ends the recursion.
    AppendChildren(stop->id, out);
  }
  // Colour swatches and plain labels such as WarpSlowLabel end up here, in table order. There is
  // no recursion for them, so a group with tab -1 would appear without its children.
  for (const ControlSpec& c : kControls) {
    if (c.parent == parent && c.tab < 0 && c.focusControl == None) out.push_back(c.id);
  }
}

}  // namespace

// The span refers to the static table, so callers may keep it, and pointers to its rows, for the
// whole run.
std::span<const ControlSpec> FormControls() { return kControls; }

// The subtraction is unsigned: an id numbered 0 wraps to a huge index, and at() throws
// std::out_of_range for it as for any number past the table.
const ControlSpec& ControlOf(ControlId id) { return kControls.at(static_cast<std::size_t>(id) - 1); }

// The id must have a row, as for ControlOf. The table holds only the TextId, so one row serves
// every language.
std::string_view CaptionOf(ControlId id, Language language) { return Text(ControlOf(id).caption, language); }

// Adds up the offsets of all enclosing groups. CameraTurnBar at (88, 33) lies in CameraTurnGroup
// at (8, 32), which lies in BackgroundGroup at (8, 0), giving (104, 65). Width and height stay as
// in the table.
ControlRect FormRect(ControlId id) {
  // A copy, because the sums below must not touch the table's rect.
  ControlRect r = ControlOf(id).rect;
  // Ends at the form, whose None has no row to look up. A parent chain that led back to itself
  // would never end.
  for (ControlId p = ControlOf(id).parent; p != None; p = ControlOf(p).parent) {
    r.left += ControlOf(p).rect.left;
    r.top += ControlOf(p).rect.top;
  }
  return r;
}

// A tab number alone is not enough: CameraTurnGroup has 1 only to place its children among its
// siblings, and takes no focus itself.
bool IsTabStop(const ControlSpec& control) {
  return control.tab >= 0 && control.kind != K::GroupBox && control.kind != K::RadioGroup;
}

// Starts from the form, so the list opens with BackgroundGroup, WarpSpeedLabel, WarpSpeedBar,
// CameraTurnGroup, CameraValueLabel, CameraTurnBar. The list is built anew on every call.
std::vector<ControlId> CreationOrder() {
  std::vector<ControlId> order;
  AppendChildren(None, order);
  return order;
}

}  // namespace sq
