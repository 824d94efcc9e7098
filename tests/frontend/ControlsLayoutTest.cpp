// The player's controls layout as stored: what is refused and why, what a drag
// is held at, and the placement that puts a corner-anchored button at a rectangle.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "frontend/ControlsLayout.h"
#include "platform/ui/RectPlacement.h"
#include "support/CaseNames.h"
#include "support/SceneFixture.h"

namespace outrider {
namespace {

// Every control in a row along the bottom, 100 px apart: fits.
nlohmann::json fittingLayout() {
  nlohmann::json layout = nlohmann::json::object();
  float x = 20.0f;
  // Other tests count on the order of this list: LeftButton comes first, RightButton second and
  // AccelerateButton third.
  for (std::string_view control : ControlsLayout::kControls) {
    layout[std::string(control)] = {x, 600.0f, 100.0f, 100.0f};
    // 100 for the button and 30 of gap, so the buttons start at x 20, 150, 280 and so on.
    x += 130.0f;
  }
  return layout;
}

// One stored text that must be refused, with the exact message expected. The words also become the
// test's name, so they must differ between cases.
struct Damaged {
  const char* words;
  std::string text;
  const char* problem;
};
// GoogleTest finds this by its name and argument type, and prints the words in place of the raw
// bytes of the struct.
void PrintTo(const Damaged& damaged, std::ostream* out) { *out << damaged.words; }

// Makes a single change to a layout that fits, so the refusal can only come from that change. A
// null value removes the control; any other value replaces its rectangle.
Damaged changed(const char* words, const char* control, nlohmann::json value, const char* problem) {
  nlohmann::json layout = fittingLayout();
  if (value.is_null())
    layout.erase(control);
  else
    layout[control] = std::move(value);
  return {words, layout.dump(), problem};
}

class RefusedLayout : public ::testing::TestWithParam<Damaged> {};

TEST_P(RefusedLayout, IsNotUsedAndSaysWhy) {
  std::string problem;
  EXPECT_FALSE(ControlsLayout::read(GetParam().text, problem));
  EXPECT_EQ(problem, GetParam().problem);
}

// The sizes sit one pixel past each limit: 79 under 80 and 401 over 400. The reference screen is
// 1280 by 720, so a button at x 1200 and 100 wide ends at 1300, off the right edge. 1e300 fits a
// double but not a float. In the last case ShootButton covers x 40 to 140 and y 620 to 720, which
// cuts into LeftButton at 20 to 120 and 600 to 700.
INSTANTIATE_TEST_SUITE_P(
    Stored, RefusedLayout,
    ::testing::Values(
        Damaged{"cut short", fittingLayout().dump().substr(0, 40), "it is not a JSON object"},
        Damaged{"a list", "[1, 2, 3]", "it is not a JSON object"},
        Damaged{"an unknown control", R"({"JumpButton": [0, 200, 100, 100]})",
                "'JumpButton' is not a control of the HUD"},
        changed("a control missing", "NitroButton", nullptr, "NitroButton is missing"),
        changed("three numbers", "BrakeButton", {10, 300, 100}, "'BrakeButton' is not [x, y, width, height]"),
        changed("a word for a number", "BrakeButton", {10, "top", 100, 100},
                "'BrakeButton' is not [x, y, width, height]"),
        changed("a number no float holds", "BrakeButton", {10, 1e300, 100, 100},
                "'BrakeButton' is not [x, y, width, height]"),
        changed("too narrow", "ShootButton", {900, 300, 79, 120}, "ShootButton is smaller than 80 px"),
        changed("too large", "ShootButton", {700, 200, 401, 120}, "ShootButton is larger than 400 px"),
        changed("off the right edge", "ShootButton", {1200, 300, 100, 100}, "ShootButton is off the screen"),
        changed("over the pause button", "ShootButton", {20, 20, 100, 100},
                "ShootButton covers the top row of the HUD"),
        changed("on another button", "ShootButton", {40, 620, 100, 100}, "LeftButton overlaps ShootButton")),
    [](const auto& info) { return testing::caseName(info.param.words); });

TEST(StoredLayout, ThatFitsReadsBackAsWritten) {
  std::string problem;
  const auto layout = ControlsLayout::read(fittingLayout().dump(), problem);
  ASSERT_TRUE(layout) << problem;
  // Compared as parsed JSON, so spacing and the order of keys in the written text do not matter.
  EXPECT_EQ(nlohmann::json::parse(layout->write()), fittingLayout());
  const Rect2D* accelerate = layout->find("AccelerateButton");
  ASSERT_NE(accelerate, nullptr);
  // Third in the row: 20 + 2 * 130.
  EXPECT_EQ(accelerate->x, 280.0f);
}

// Sharing an edge must not count as overlapping, because a held drag stops edge to edge and its
// result has to be storable.
TEST(StoredLayout, ButtonsThatOnlyTouchFit) {
  nlohmann::json layout = fittingLayout();
  layout["RightButton"] = {120, 600, 100, 100};  // its left edge on LeftButton's right edge
  std::string problem;
  EXPECT_TRUE(ControlsLayout::read(layout.dump(), problem)) << problem;
}

// GoogleTest makes a new fixture for each test, so every drag starts from the untouched row.
class HeldDrag : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string problem;
    // Used without a check because the fitting layout is accepted, which StoredLayout tests on its
    // own.
    layout = *ControlsLayout::read(fittingLayout().dump(), problem);
  }
  ControlsLayout layout;
};

TEST_F(HeldDrag, StopsAgainstTheNextButton) {
  // LeftButton at x 20..120, RightButton at 150..250: dragged right by 200.
  const Rect2D held = layout.held("LeftButton", {220, 600, 100, 100});
  // RightButton starts at 150 and LeftButton is 100 wide, so 150 - 100 = 50.
  EXPECT_EQ(held.x, 50.0f) << "its right edge on RightButton's left edge";
  EXPECT_EQ(held.y, 600.0f);
}

// The two axes are held separately. The wanted place covers x 160 to 260 and y 580 to 680, which
// overlaps RightButton, so x stops at 50 while y still reaches 580.
TEST_F(HeldDrag, SlidesAlongWhatStopsIt) {
  // Up and across onto RightButton: across is held, up goes on.
  const Rect2D held = layout.held("LeftButton", {160, 580, 100, 100});
  EXPECT_EQ(held.x, 50.0f);
  EXPECT_EQ(held.y, 580.0f);
}

// What counts is whether the wanted place is free, not what lies on the way: a straight line from
// LeftButton's start to here would cross RightButton.
TEST_F(HeldDrag, TakesAFreePlacePastAnotherButton) {
  const Rect2D held = layout.held("LeftButton", {400, 300, 100, 100});
  EXPECT_EQ(held.x, 400.0f);
  EXPECT_EQ(held.y, 300.0f);
}

TEST_F(HeldDrag, StopsAtTheScreenAndTheTopRow) {
  const Rect2D down = layout.held("ShootButton", {800, 900, 100, 100});
  // The screen is 720 high and the button 100, so its top can go no lower than 620.
  EXPECT_EQ(down.y, 620.0f);
  const Rect2D up = layout.held("ShootButton", {800, -50, 100, 100});
  EXPECT_EQ(up.y, ControlsLayout::kTopRow);
}

TEST_F(HeldDrag, GrowingStopsAtTheNextButton) {
  // LeftButton grows to the right from x 20: RightButton starts at 150.
  const Rect2D held = layout.held("LeftButton", {20, 600, 300, 100});
  // The left edge stays at 20, so the width is cut to 150 - 20 = 130.
  EXPECT_EQ(held.width, 130.0f);
}

// Uses a loaded scene because the functions under test work on RectPlacement components.
class PlacementAtRect : public testing::SceneFixture {};

TEST_F(PlacementAtRect, KeepsTheAnchorAndLandsOnTheRectangle) {
  loadScene(R"({"objects": [
    {"name": "Right", "components": [{"type": "RectPlacement", "anchor": "bottomRight", "position": [-32, -32], "size": [170, 200]}]},
    {"name": "Left", "components": [{"type": "RectPlacement", "anchor": "bottomLeft", "position": [32, -32], "size": [150, 150]}]}]})");
  RectPlacement& right = component<RectPlacement>("Right");
  const Rect2D before = ControlsLayout::referenceRect(right);
  // The position is an offset from the anchored corner to the same corner of the button: 1280 - 32
  // - 170 = 1078 across and 720 - 32 - 200 = 488 down.
  EXPECT_EQ(before.x, 1078.0f);
  EXPECT_EQ(before.y, 488.0f);
  // Both buttons are sent to the same rectangle from different corners, so their offsets must be
  // worked out per anchor.
  for (const char* name : {"Right", "Left"}) {
    RectPlacement& placement = component<RectPlacement>(name);
    const Rect2D wanted{400, 300, 120, 90};
    ControlsLayout::placeAt(placement, wanted);
    const Rect2D now = ControlsLayout::referenceRect(placement);
    // placeAt changes the offset and size but leaves the anchor alone, unlike anchorAt in the next
    // test.
    EXPECT_EQ(placement.anchor, std::string(name) == "Right" ? Anchor::BottomRight : Anchor::BottomLeft);
    EXPECT_EQ(now.x, wanted.x) << name;
    EXPECT_EQ(now.y, wanted.y) << name;
    EXPECT_EQ(now.width, wanted.width) << name;
    EXPECT_EQ(now.height, wanted.height) << name;
  }
}

TEST_F(PlacementAtRect, TheHudAnchorsEachControlToItsNearestCorner) {
  loadScene(R"({"objects": [
    {"name": "Control", "components": [{"type": "RectPlacement", "anchor": "bottomLeft", "position": [32, -32], "size": [150, 150]}]}]})");
  RectPlacement& placement = component<RectPlacement>("Control");
  struct Case {
    Rect2D rect;
    Anchor corner;
  };
  // The corner follows the rectangle's centre against the middle of the screen, 640 by 360. The
  // first centre is at 90, 210, so top left. The last is at 640, 450, exactly halfway across, and
  // that tie goes to the right.
  const Case cases[] = {{{40, 160, 100, 100}, Anchor::TopLeft},
                        {{1100, 160, 100, 100}, Anchor::TopRight},
                        {{40, 600, 100, 100}, Anchor::BottomLeft},
                        {{590, 400, 100, 100}, Anchor::BottomRight}};
  for (const Case& c : cases) {
    // The same placement is used for all the cases, so each one starts from the anchor left by the
    // one before and must not depend on it.
    ControlsLayout::anchorAt(placement, c.rect);
    EXPECT_EQ(placement.anchor, c.corner) << c.rect.x << ", " << c.rect.y;
    const Rect2D now = ControlsLayout::referenceRect(placement);
    EXPECT_EQ(now.x, c.rect.x);
    EXPECT_EQ(now.y, c.rect.y);
    EXPECT_EQ(now.width, c.rect.width);
  }
}

}  // namespace
}  // namespace outrider
