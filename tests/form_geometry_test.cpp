// The settings form fitted to its captions: unchanged when everything fits, and
// otherwise wide enough for each caption, with the same arrangement and nothing
// overlapping or sticking out of its group.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "dialog/FormGeometry.h"

namespace sq {
namespace {

using enum ControlId;

std::vector<int> NoNeeds() { return std::vector<int>(static_cast<std::size_t>(Count), 0); }

bool Overlap(const ControlRect& a, const ControlRect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

void ExpectSameRect(const ControlRect& a, const ControlRect& b, ControlId id) {
  EXPECT_EQ(a.left, b.left) << static_cast<int>(id);
  EXPECT_EQ(a.top, b.top) << static_cast<int>(id);
  EXPECT_EQ(a.width, b.width) << static_cast<int>(id);
  EXPECT_EQ(a.height, b.height) << static_cast<int>(id);
}

// What every fitted form keeps: each control as wide as needed, no two siblings
// overlapping that the table keeps apart, the order along each line, every child inside
// its group, and every group inside the form.
void ExpectFitted(const FormGeometry& g, const std::vector<int>& needs) {
  for (const ControlSpec& c : FormControls()) {
    const ControlRect& r = g.Rect(c.id);
    EXPECT_GE(r.width, needs[static_cast<std::size_t>(c.id)]) << static_cast<int>(c.id);
    EXPECT_GE(r.width, c.rect.width) << static_cast<int>(c.id);
    EXPECT_EQ(r.top, c.rect.top);
    EXPECT_EQ(r.height, c.rect.height);
    const int parentWidth = c.parent == None ? g.clientWidth : g.Rect(c.parent).width;
    EXPECT_LE(r.left + r.width, parentWidth) << static_cast<int>(c.id) << " sticks out";
    for (const ControlSpec& d : FormControls()) {
      if (d.parent != c.parent || d.id == c.id) continue;
      if (!Overlap(c.rect, d.rect)) {
        EXPECT_FALSE(Overlap(r, g.Rect(d.id))) << static_cast<int>(c.id) << " on " << static_cast<int>(d.id);
      }
      const bool sameLine = c.rect.top < d.rect.top + d.rect.height && d.rect.top < c.rect.top + c.rect.height;
      if (sameLine && c.rect.left + c.rect.width <= d.rect.left) {
        EXPECT_LE(r.left + r.width, g.Rect(d.id).left);
      }
    }
  }
  EXPECT_EQ(g.clientHeight, kFormClientHeight);
}

TEST(FormGeometry, CaptionsThatFitLeaveTheTableAsItIs) {
  const FormGeometry table = TableGeometry();
  std::vector<int> needs = NoNeeds();
  // Needs within the table's own widths change nothing either.
  for (const ControlSpec& c : FormControls()) needs[static_cast<std::size_t>(c.id)] = c.rect.width;
  const FormGeometry fitted = FitCaptions(needs);
  for (const ControlSpec& c : FormControls()) {
    ExpectSameRect(table.Rect(c.id), c.rect, c.id);
    ExpectSameRect(fitted.Rect(c.id), c.rect, c.id);
  }
  EXPECT_EQ(fitted.clientWidth, kFormClientWidth);
  EXPECT_EQ(table.FormRect(BackColorSwatch).left, FormRect(BackColorSwatch).left);
  EXPECT_EQ(table.FormRect(BackColorSwatch).top, FormRect(BackColorSwatch).top);
}

// The dissolve box widens by 40: the star count's column, which shares its line, moves
// as one; the group and the form widen; the right column and the buttons follow.
TEST(FormGeometry, AWiderCheckBoxMovesItsLineItsColumnAndTheFormsRightSide) {
  std::vector<int> needs = NoNeeds();
  needs[static_cast<std::size_t>(DissolveBox)] = 129 + 40;
  const FormGeometry g = FitCaptions(needs);
  ExpectFitted(g, needs);
  const int shift = g.Rect(StarCountLabel).left - 152;
  EXPECT_EQ(shift, 40 - (152 - 137 - kControlGap));
  EXPECT_EQ(g.Rect(StarCountSpin).left, 152 + shift);
  EXPECT_EQ(g.Rect(StarCountRangeLabel).left, 152 + shift);
  EXPECT_EQ(g.Rect(WarpSpeedBar).left, 96);  // on no line the box crosses
  const int growth = g.Rect(BackgroundGroup).width - 217;
  EXPECT_GT(growth, 0);
  EXPECT_EQ(g.Rect(CharactersGroup).left - 232, growth);
  EXPECT_EQ(g.Rect(MessageGroup).left - 232, growth);
  EXPECT_EQ(g.Rect(ShowMessageBox).left - 240, growth);
  EXPECT_EQ(g.clientWidth - kFormClientWidth, growth);
  EXPECT_EQ(g.Rect(OkButton).left, 280 + growth);
  EXPECT_EQ(g.Rect(CancelButton).left + g.Rect(CancelButton).width, g.clientWidth - 8);
}

TEST(FormGeometry, AWiderCaptionInsideAnInnerGroupWidensEveryGroupAroundIt) {
  std::vector<int> needs = NoNeeds();
  needs[static_cast<std::size_t>(OrbitLeftLabel)] = 40;
  const FormGeometry g = FitCaptions(needs);
  ExpectFitted(g, needs);
  EXPECT_GT(g.Rect(OrbitTurnBar).left, 88);
  EXPECT_GT(g.Rect(OrbitTurnGroup).width, 201);
  EXPECT_GT(g.Rect(CharactersGroup).width, 217);
  EXPECT_EQ(g.Rect(BackgroundGroup).width, 217);
  EXPECT_EQ(g.Rect(CharactersGroup).left, 232);
}

TEST(FormGeometry, AnyNeedsGiveAFittedForm) {
  std::mt19937 random(23);
  for (int round = 0; round < 200; ++round) {
    std::vector<int> needs = NoNeeds();
    for (const ControlSpec& c : FormControls()) {
      if (random() % 3 == 0) needs[static_cast<std::size_t>(c.id)] = c.rect.width + static_cast<int>(random() % 80);
    }
    ExpectFitted(FitCaptions(needs), needs);
  }
  // The buttons widening themselves.
  std::vector<int> needs = NoNeeds();
  needs[static_cast<std::size_t>(OkButton)] = 150;
  needs[static_cast<std::size_t>(CancelButton)] = 120;
  ExpectFitted(FitCaptions(needs), needs);
}

// Both dialogs measure captions through one rule of what is measured: every caption but
// the font labels', which show the chosen font; never a control without a caption to
// fit. A label's need gets its room after the text.
TEST(FormGeometry, MeasuredCaptionsAreTheCaptionedControlsWithTheLabelsRoom) {
  std::vector<int> measuredTimes = NoNeeds();
  const FormGeometry g = FitCaptions([&](const ControlSpec& c, CaptionPlace) {
    ++measuredTimes[static_cast<std::size_t>(c.id)];
    return c.rect.width + 30;
  });
  std::vector<int> needs = NoNeeds();
  for (const ControlSpec& c : FormControls()) {
    const bool fontLabel = c.id == FontNameLabel || c.id == FontSizeLabel;
    const bool captioned = c.kind != ControlKind::TrackBar && c.kind != ControlKind::SpinEdit &&
                           c.kind != ControlKind::Shape && c.kind != ControlKind::Edit && !fontLabel;
    EXPECT_EQ(measuredTimes[static_cast<std::size_t>(c.id)], captioned ? 1 : 0) << static_cast<int>(c.id);
    EXPECT_EQ(CaptionPlaceOf(c) != CaptionPlace::None, captioned) << static_cast<int>(c.id);
    if (captioned) needs[static_cast<std::size_t>(c.id)] = c.rect.width + 30 + (c.kind == ControlKind::Label ? kLabelRoom : 0);
  }
  const FormGeometry expected = FitCaptions(needs);
  for (const ControlSpec& c : FormControls()) ExpectSameRect(g.Rect(c.id), expected.Rect(c.id), c.id);
  EXPECT_EQ(g.Rect(StarCountLabel).width, ControlOf(StarCountLabel).rect.width + 30 + kLabelRoom);
  EXPECT_EQ(CaptionPlaceOf(ControlOf(DissolveBox)), CaptionPlace::BoxText);
  EXPECT_EQ(CaptionPlaceOf(ControlOf(OkButton)), CaptionPlace::ButtonFace);
  EXPECT_EQ(CaptionPlaceOf(ControlOf(CharactersGroup)), CaptionPlace::GroupFrame);
}

}  // namespace
}  // namespace sq
