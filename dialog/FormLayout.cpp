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

constexpr std::array kControls{
    ControlSpec{gbxBackgnd, K::GroupBox, None, {8, 0, 217, 185}, "背景・カメラ", 0, None},
    ControlSpec{Label1, K::Label, gbxBackgnd, {8, 16, 67, 12}, "飛行速度(&W):", -1, tbrWarpSpeed},
    ControlSpec{Label8, K::Label, gbxBackgnd, {80, 16, 12, 12}, "遅", -1, None},
    ControlSpec{tbrWarpSpeed, K::TrackBar, gbxBackgnd, {96, 12, 97, 22}, "", 0, None},
    ControlSpec{Label7, K::Label, gbxBackgnd, {193, 16, 12, 12}, "速", -1, None},
    ControlSpec{gbxCamera, K::GroupBox, gbxBackgnd, {8, 32, 201, 57}, "カメラの回転", 1, None},
    ControlSpec{rdbIsSpeed, K::RadioButton, gbxCamera, {8, 14, 81, 17}, "回転速度(&R)", 1, None},
    ControlSpec{rdbIsInitial, K::RadioButton, gbxCamera, {104, 14, 89, 17}, "初期位置(&I)", 2, None},
    ControlSpec{Label2, K::Label, gbxCamera, {32, 35, 30, 12}, "値(&V):", -1, tbrRotSpeed},
    ControlSpec{Label9, K::Label, gbxCamera, {72, 35, 12, 12}, "左", -1, None},
    ControlSpec{tbrRotSpeed, K::TrackBar, gbxCamera, {88, 33, 97, 22}, "", 0, None},
    ControlSpec{Label10, K::Label, gbxCamera, {185, 35, 12, 12}, "右", -1, None},
    ControlSpec{chkDissolve, K::CheckBox, gbxBackgnd, {8, 96, 129, 17}, "背景に溶け込む(&D)", 2, None},
    ControlSpec{cbxShake, K::CheckBox, gbxBackgnd, {8, 112, 89, 17}, "上下に動く(&H)", 3, None},
    ControlSpec{Label18, K::Label, gbxBackgnd, {152, 96, 54, 12}, "星の数(&N):", -1, speNumStars},
    ControlSpec{speNumStars, K::SpinEdit, gbxBackgnd, {152, 112, 57, 21}, "", 6, None},
    ControlSpec{Label19, K::Label, gbxBackgnd, {152, 136, 56, 12}, "(100-2000)", -1, None},
    ControlSpec{Label3, K::Label, gbxBackgnd, {8, 137, 36, 12}, "星の色", -1, None},
    ControlSpec{shpLineColor, K::Shape, gbxBackgnd, {56, 129, 25, 25}, "", -1, None},
    ControlSpec{btnStarChange, K::Button, gbxBackgnd, {88, 129, 57, 25}, "変更(&1)...", 4, None},
    ControlSpec{Label4, K::Label, gbxBackgnd, {8, 161, 48, 12}, "背景の色", -1, None},
    ControlSpec{shpBackColor, K::Shape, gbxBackgnd, {56, 153, 25, 25}, "", -1, None},
    ControlSpec{btnBackChange, K::Button, gbxBackgnd, {88, 153, 57, 25}, "変更(2)...", 5, None},

    ControlSpec{gbxChar, K::GroupBox, None, {232, 0, 217, 137}, "キャラクタ", 1, None},
    ControlSpec{Label5, K::Label, gbxChar, {8, 16, 42, 12}, "半径(&U):", -1, tbrMirelRadius},
    ControlSpec{Label15, K::Label, gbxChar, {72, 16, 24, 12}, "中心", -1, None},
    ControlSpec{tbrMirelRadius, K::TrackBar, gbxChar, {96, 12, 97, 22}, "", 0, None},
    ControlSpec{Label14, K::Label, gbxChar, {193, 16, 12, 12}, "外", -1, None},
    ControlSpec{gbxTurn, K::GroupBox, gbxChar, {8, 32, 201, 57}, "キャラの公転", 1, None},
    ControlSpec{rdbChrSpeed, K::RadioButton, gbxTurn, {8, 14, 81, 17}, "公転速度(&T)", 1, None},
    ControlSpec{rdbChrInitial, K::RadioButton, gbxTurn, {104, 14, 89, 17}, "初期位置(&N)", 2, None},
    ControlSpec{Label6, K::Label, gbxTurn, {32, 35, 28, 12}, "値(&L):", -1, tbrMirelRot},
    ControlSpec{Label11, K::Label, gbxTurn, {72, 35, 12, 12}, "左", -1, None},
    ControlSpec{tbrMirelRot, K::TrackBar, gbxTurn, {88, 33, 97, 22}, "", 0, None},
    ControlSpec{Label12, K::Label, gbxTurn, {185, 35, 12, 12}, "右", -1, None},
    ControlSpec{rgpFlightChar, K::RadioGroup, gbxChar, {8, 96, 201, 33}, "誰が飛ぶか", 2, None},
    ControlSpec{rgpFlightMirel, K::RadioButton, rgpFlightChar, {8, 13, kItemWidth, 16}, "Mirel(&M)", 0, None},
    ControlSpec{rgpFlightTovi, K::RadioButton, rgpFlightChar, {8 + kItemWidth, 13, kItemWidth, 16}, "Tovi(&O)",
                1, None},
    ControlSpec{rgpFlightBoth, K::RadioButton, rgpFlightChar, {8 + 2 * kItemWidth, 13, kItemWidth, 16},
                "両方(&B)", 2, None},

    ControlSpec{chkShowTelop, K::CheckBox, None, {240, 143, 113, 17}, "テロップを表示(T)", 2, None},
    ControlSpec{gbxTelop, K::GroupBox, None, {232, 144, 217, 89}, "", 3, None},
    ControlSpec{lblFontName, K::Label, gbxTelop, {8, 16, 64, 12}, "lblFontName", -1, None},
    ControlSpec{lblFontSize, K::Label, gbxTelop, {120, 16, 56, 12}, "lblFontSize", -1, None},
    ControlSpec{btnTelopFont, K::Button, gbxTelop, {144, 16, 65, 25}, "フォント(&F)...", 0, None},
    ControlSpec{Label20, K::Label, gbxTelop, {8, 40, 59, 12}, "テキスト(&T):", -1, edtTelopString},
    ControlSpec{edtTelopString, K::Edit, gbxTelop, {72, 40, 137, 20}, "edtTelopString", 1, None},
    ControlSpec{Label13, K::Label, gbxTelop, {8, 67, 41, 12}, "速度(P):", -1, tbrTextSpeed},
    ControlSpec{Label16, K::Label, gbxTelop, {80, 67, 12, 12}, "遅", -1, None},
    ControlSpec{tbrTextSpeed, K::TrackBar, gbxTelop, {96, 65, 97, 22}, "", 2, None},
    ControlSpec{Label17, K::Label, gbxTelop, {197, 67, 12, 12}, "速", -1, None},
    ControlSpec{chkShowFPS, K::CheckBox, None, {8, 192, 73, 17}, "&FPS表示", 4, None},
    ControlSpec{btnOK, K::Button, None, {280, 240, 81, 25}, "OK", 5, None},
    ControlSpec{btnCancel, K::Button, None, {368, 240, 81, 25}, "キャンセル", 6, None},
};

// The table lists the controls in the order of ControlId, so an id indexes it.
constexpr bool InIdOrder() {
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    if (static_cast<std::size_t>(kControls[i].id) != i + 1) return false;
  }
  return kControls.size() == static_cast<std::size_t>(Count) - 1;
}
static_assert(InIdOrder());

void AppendChildren(ControlId parent, std::vector<ControlId>& out) {
  std::vector<const ControlSpec*> stops;
  for (const ControlSpec& c : kControls) {
    if (c.parent == parent && c.tab >= 0) stops.push_back(&c);
  }
  std::sort(stops.begin(), stops.end(),
                   [](const ControlSpec* a, const ControlSpec* b) { return a->tab < b->tab; });
  for (const ControlSpec* stop : stops) {
    for (const ControlSpec& c : kControls) {
      if (c.parent == parent && c.focusControl == stop->id) out.push_back(c.id);
    }
    out.push_back(stop->id);
    AppendChildren(stop->id, out);
  }
  for (const ControlSpec& c : kControls) {
    if (c.parent == parent && c.tab < 0 && c.focusControl == None) out.push_back(c.id);
  }
}

}  // namespace

std::span<const ControlSpec> FormControls() { return kControls; }

const ControlSpec& ControlOf(ControlId id) { return kControls.at(static_cast<std::size_t>(id) - 1); }

ControlRect FormRect(ControlId id) {
  ControlRect r = ControlOf(id).rect;
  for (ControlId p = ControlOf(id).parent; p != None; p = ControlOf(p).parent) {
    r.left += ControlOf(p).rect.left;
    r.top += ControlOf(p).rect.top;
  }
  return r;
}

const TrackBarRange& TrackBarRangeOf(ControlId trackBar) {
  switch (trackBar) {
    case tbrWarpSpeed: return kWarpSpeedRange;
    case tbrRotSpeed: return kRotSpeedRange;
    case tbrMirelRadius: return kMirelRadiusRange;
    case tbrMirelRot: return kMirelRotRange;
    default: return kTextSpeedRange;
  }
}

bool IsTabStop(const ControlSpec& control) {
  return control.tab >= 0 && control.kind != K::GroupBox && control.kind != K::RadioGroup;
}

std::vector<ControlId> CreationOrder() {
  std::vector<ControlId> order;
  AppendChildren(None, order);
  return order;
}

}  // namespace sq
