// Pointers routed to the controls under them: enter, down, up, leave and clicks.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"

namespace outrider {
namespace {

using testing::joined;
using testing::journal;
using P = PointerPhase;

// Builds one 200 by 200 button at y 100. Its click is bound to the PointerProbe on the same
// object, so the journal shows a click under the button's own name next to its pointer events.
// std::to_string writes 100 as 100.000000, which is still a valid JSON number.
std::string button(const std::string& name, float x, bool interactable = true) {
  return R"({"name": ")" + name + R"(", "components": [
      {"type": "RectPlacement", "anchor": "topLeft", "position": [)" + std::to_string(x) + R"(, 100], "size": [200, 200]},
      {"type": "Image", "colour": [0.2, 0.4, 1, 1]},
      {"type": "Button", "interactable": )" + (interactable ? "true" : "false") + R"(,
       "onClick": [{"target": ")" + name + R"(", "component": "PointerProbe", "op": "Clicked"}]},
      {"type": "PointerProbe"}]})";
}

// A, B and C side by side (C not interactable); (640, 600) is empty canvas.
const std::string kThreeButtons = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                                  button("A", 100) + "," + button("B", 400) + "," + button("C", 700, false) + "]}]}";

// The centres of the three buttons, for instance x 100 + 200 / 2 = 200 for A, and a point below
// them all.
constexpr glm::vec2 kA{200, 200}, kB{500, 200}, kC{800, 200}, kNothing{640, 600};

// One pointer event. The id tells fingers apart, so steps of several pointers can be mixed in one
// list.
struct Step {
  P phase;
  int id;
  glm::vec2 at;
};

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique in the table. The expected list is the complete journal, in order.
struct RoutingCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> expected;
};
// Lets GoogleTest print a failed case by its name.
void PrintTo(const RoutingCase& c, std::ostream* out) { *out << c.name; }

class PointerRouting : public testing::UiTest, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(PointerRouting, DeliversEventsInOrder) {
  load(kThreeButtons);
  frames();
  // One frame per step, as real input arrives.
  for (const Step& step : GetParam().steps) {
    pointer(step.phase, step.id, step.at);
    frames();
  }
  // The lists are compared whole, so an event too many or out of order fails just like a missing
  // one.
  EXPECT_EQ(journal(), GetParam().expected) << joined(journal());
}

// A control is entered before it goes down, and at release the click comes first, then up, then
// leave. Up goes to the control the pointer went down on, wherever it is lifted, while a click
// also needs the pointer to be back over that control. Sliding from A to B and lifting there gives
// "A up" and "B leave" but no click for either. A pointer pressed on empty canvas may enter A
// later, yet A gets no down or up from it. Moving finger 2 from x 500 to 520 stays inside B and
// adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, PointerRouting,
    ::testing::Values(
        RoutingCase{"DownAndUpOnAClicks",
                    {{P::Down, 0, kA}, {P::Up, 0, kA}},
                    {"A enter 0", "A down 0", "A click", "A up 0", "A leave 0"}},
        RoutingCase{"SlideFromAToBLeavesAThenEntersB",
                    {{P::Down, 1, kA}, {P::Move, 1, kB}, {P::Up, 1, kB}},
                    {"A enter 1", "A down 1", "A leave 1", "B enter 1", "A up 1", "B leave 1"}},
        RoutingCase{"UpElsewhereStillReachesTheControlItWentDownOn",
                    {{P::Down, 1, kA}, {P::Move, 1, kNothing}, {P::Up, 1, kNothing}},
                    {"A enter 1", "A down 1", "A leave 1", "A up 1"}},
        RoutingCase{"SlidingBackOntoTheButtonBeforeLiftingClicks",
                    {{P::Down, 1, kA}, {P::Move, 1, kB}, {P::Move, 1, kA}, {P::Up, 1, kA}},
                    {"A enter 1", "A down 1", "A leave 1", "B enter 1", "B leave 1", "A enter 1", "A click", "A up 1",
                     "A leave 1"}},
        RoutingCase{"TwoFingersOnTwoControlsAtOnce",
                    {{P::Down, 1, kA}, {P::Down, 2, kB}, {P::Move, 2, kB + glm::vec2(20, 0)}, {P::Up, 1, kA},
                     {P::Up, 2, kB}},
                    {"A enter 1", "A down 1", "B enter 2", "B down 2", "A click", "A up 1", "A leave 1", "B click",
                     "B up 2", "B leave 2"}},
        RoutingCase{"ANonInteractableButtonGetsItsEventsButNoClick",
                    {{P::Down, 0, kC}, {P::Up, 0, kC}},
                    {"C enter 0", "C down 0", "C up 0", "C leave 0"}},
        RoutingCase{"AHeldPointerSlidingOntoAControlEntersIt",
                    {{P::Down, 3, kNothing}, {P::Move, 3, kA}, {P::Up, 3, kA}},
                    {"A enter 3", "A leave 3"}},
        RoutingCase{"AMouseThatIsNotPressedReachesNothing",
                    {{P::Move, 0, kA}, {P::Move, 0, kB}, {P::Up, 0, kB}},
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerRouting, EventsCarryReferencePositionsAndAllStepsOfAFrameRunInOrder) {
  load(kThreeButtons);
  // The screen is 1.5 times the 1280x720 reference each way. The probe must still receive B's
  // centre as (500, 200), not as the screen's (750, 300).
  renderer().setScreenSize({1920, 1080});
  frames();
  // Queued together: routed in the order they came, at the next frame's start.
  pointer(P::Down, 4, kA);
  pointer(P::Move, 4, kB);
  // Nothing is delivered when an event is queued; routing waits for the next frame.
  EXPECT_TRUE(journal().empty());
  frames();
  EXPECT_EQ(journal(), (std::vector<std::string>{"A enter 4", "A down 4", "A leave 4", "B enter 4"}));
  const auto& probe = *object("Canvas/B").find<testing::PointerProbe>();
  EXPECT_NEAR(probe.last.position.x, kB.x, 1e-3);
  EXPECT_NEAR(probe.last.position.y, kB.y, 1e-3);
  // Reports the control the pointer is over now, which is B, although the press began on A.
  EXPECT_EQ(input().pointerControl(4), &object("Canvas/B"));
}

TEST_F(PointerRouting, ClicksRunTheBindingsThroughTheEventLog) {
  load(R"({"objects": [
    {"name": "Manager", "components": [{"type": "PointerProbe"}]},
    {"name": "Panel"},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Go", "components": [
        {"type": "RectPlacement", "anchor": "centre", "size": [200, 100]},
        {"type": "Button", "onClick": [
          {"target": "Manager", "component": "PointerProbe", "op": "Took", "arg": 3},
          {"target": "Manager", "component": "PointerProbe", "op": "TookObject", "arg": {"object": "Panel"}}]}]}]}]})");
  frames();
  // Down and up are queued for the same frame and still make a full click, because they are routed
  // one after the other.
  pointer(P::Down, 0, {640, 360});
  pointer(P::Up, 0, {640, 360});
  frames();
  // One click runs both bindings in the order the scene lists them.
  EXPECT_EQ(journal(), (std::vector<std::string>{"Manager took 3", "Manager took Panel"}));
  const auto calls = runtime().events().recorded("call");
  // The entries are indexed below, so a wrong count has to stop the test here. The log keeps the
  // number 3 as a number and writes the object argument as its name.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0]["object"], "Manager");
  EXPECT_EQ(calls[0]["component"], "PointerProbe");
  EXPECT_EQ(calls[0]["op"], "Took");
  EXPECT_EQ(calls[0]["arg"], 3);
  EXPECT_EQ(calls[1]["arg"], "Panel");
}

TEST_F(PointerRouting, ADisabledButtonPressedBeforeItWasEnabledDoesNotClick) {
  load(kThreeButtons);
  frames();
  // C is not interactable at the press and becomes so before the release. Being interactable at
  // the release alone is not enough for a click, while the pointer events arrive as usual.
  pointer(P::Down, 0, kC);
  frames();
  object("Canvas/C").find<Button>()->interactable = true;
  pointer(P::Up, 0, kC);
  frames();
  EXPECT_EQ(journal(), (std::vector<std::string>{"C enter 0", "C down 0", "C up 0", "C leave 0"}));
  // And one turned off during the press does not click either.
  journal().clear();
  pointer(P::Down, 0, kA);
  frames();
  // The reverse case: A could be clicked when pressed but not when released. Together the two
  // halves show that the button must be interactable at both moments.
  object("Canvas/A").find<Button>()->interactable = false;
  pointer(P::Up, 0, kA);
  frames();
  EXPECT_EQ(journal(), (std::vector<std::string>{"A enter 0", "A down 0", "A up 0", "A leave 0"}));
}

// The controls under a still finger change as the scene changes.
TEST_F(PointerRouting, HidingAHeldControlLetsGoOfItAndShowingOneUnderAFingerEntersIt) {
  load(kThreeButtons);
  frames();
  pointer(P::Down, 1, kA);
  frames();
  // The pointer does not move. The next frame alone must notice that A is gone from under it and
  // send the leave.
  object("Canvas/A").setShown(false);
  frames();
  EXPECT_EQ(journal(), (std::vector<std::string>{"A enter 1", "A down 1", "A leave 1"}));
  // The release still reaches the hidden control, so nothing stays held.
  pointer(P::Up, 1, kA);
  frames();
  // Only the up arrives, as the leave was already sent when A was hidden, and there is no click.
  EXPECT_EQ(journal().back(), "A up 1");

  journal().clear();
  // With A hidden this press belongs to no control. When A is shown again it is entered by the
  // finger resting there, but gets no down, since the press did not begin on it.
  pointer(P::Down, 2, kA);  // nothing there now
  frames();
  object("Canvas/A").setShown(true);
  frames();
  EXPECT_EQ(journal(), (std::vector<std::string>{"A enter 2"}));
}

TEST_F(PointerRouting, ADestroyedControlGetsNothingMore) {
  load(kThreeButtons);
  frames();
  pointer(P::Down, 1, kA);
  frames();
  // Unlike a hidden control, a destroyed one gets neither a leave nor an up. The pointer itself
  // stays in use: it moves on to B, which sees it enter and leave without a down.
  runtime().destroy(object("Canvas/A"));
  frames();
  pointer(P::Move, 1, kB);
  pointer(P::Up, 1, kB);
  frames();
  EXPECT_EQ(journal(), (std::vector<std::string>{"A enter 1", "A down 1", "B enter 1", "B leave 1"}));
}

TEST_F(PointerRouting, APointerHeldAcrossASceneLoadReachesNothingUntilLifted) {
  load(kThreeButtons);
  frames();
  pointer(P::Down, 1, kA);
  frames();
  // The new scene has the same layout, so a B lies under the moved pointer and would be entered if
  // the old press still counted. The journal is cleared after the load so that only events in the
  // new scene are compared.
  load(kThreeButtons, "Again");
  journal().clear();
  pointer(P::Move, 1, kB);
  frames();
  pointer(P::Up, 1, kB);
  frames();
  EXPECT_TRUE(journal().empty()) << joined(journal());
  // The same id works again once it has been lifted; the block belongs to that one press and not
  // to the id.
  pointer(P::Down, 1, kB);
  frames();
  EXPECT_EQ(journal(), (std::vector<std::string>{"B enter 1", "B down 1"}));
}

// What is on top takes the pointer; labels and icons count as their button.
TEST_F(PointerRouting, TheTopmostElementTakesThePointerAndDecorationsCountAsTheirButton) {
  // Under fills the screen behind everything. Glass covers x 250 to 350 and so overlaps the right
  // part of Fire, but does not catch the pointer. Icon and Label lie on Fire as its children. The
  // Pause canvas sorts above Hud, and its Panel starts inactive.
  load(R"({"objects": [
    {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
      {"name": "Under", "components": [{"type": "RectPlacement", "anchor": "stretch"}, {"type": "Image"},
                                        {"type": "PointerProbe"}]},
      {"name": "Fire", "components": [
        {"type": "RectPlacement", "anchor": "topLeft", "position": [100, 100], "size": [200, 200]},
        {"type": "Image"}, {"type": "PointerProbe"}], "children": [
        {"name": "Icon", "components": [{"type": "Image", "shape": "icon", "icon": "crosshair"}]},
        {"name": "Label", "components": [{"type": "Text", "text": "FIRE"}]}]},
      {"name": "Glass", "components": [
        {"type": "RectPlacement", "anchor": "topLeft", "position": [250, 100], "size": [100, 100]},
        {"type": "Image", "colour": [1, 1, 1, 0.2], "catchesPointer": false}]}]},
    {"name": "Pause", "components": [{"type": "Canvas", "sortOrder": 5}], "children": [
      {"name": "Panel", "active": false, "components": [
        {"type": "RectPlacement", "anchor": "stretch"}, {"type": "Image", "colour": [0, 0, 0, 0.6]}]}]}]})");
  frames();
  // The first point is the centre of Fire. The second lies inside both Fire and Glass, so it
  // reaches Fire only because Glass lets pointers through.
  for (glm::vec2 at : {glm::vec2(200, 200), glm::vec2(270, 120)}) {
    pointer(P::Down, 0, at);
    pointer(P::Up, 0, at);
    frames();
  }
  // Here only Under is left to take the press.
  pointer(P::Down, 0, {900, 600});
  pointer(P::Up, 0, {900, 600});
  frames();
  EXPECT_EQ(journal(), (std::vector<std::string>{"Fire enter 0", "Fire down 0", "Fire up 0", "Fire leave 0",
                                                 "Fire enter 0", "Fire down 0", "Fire up 0", "Fire leave 0",
                                                 "Under enter 0", "Under down 0", "Under up 0", "Under leave 0"}))
      << joined(journal());

  // A panel on a higher canvas takes every pointer, even with nothing on it to press.
  journal().clear();
  // Panel has neither a probe nor a button. That Fire stays silent shows that the pointer stops at
  // the topmost element instead of looking further down for a control.
  object("Pause/Panel").setShown(true);
  pointer(P::Down, 0, {200, 200});
  pointer(P::Up, 0, {200, 200});
  frames();
  EXPECT_TRUE(journal().empty()) << joined(journal());
}

// A full-screen overlay above the interface (an advert) takes every touch.
class Blocker : public PointerLayer {
 public:
  // Switched by the test, so the same layer can first let pointers through and later block them.
  bool up = false;
  std::vector<std::string> seen;
  // High enough to be asked before the interface's own layer.
  int pointerOrder() const override { return 100; }
  // A miss lets the pointer go on to the layers below, while a block ends the search with no
  // control hit.
  PointerHit hitTest(glm::vec2) override { return up ? PointerHit::block() : PointerHit::miss(); }
  // Blocked presses and releases are noted with their pointer id, so the test can tell which
  // fingers the overlay was told about.
  void onBlockedPointerDown(int id, glm::vec2) override { seen.push_back("down " + std::to_string(id)); }
  void onBlockedPointerUp(int id, glm::vec2) override { seen.push_back("up " + std::to_string(id)); }
};

TEST_F(PointerRouting, AnOverlayLayerBlocksTouchesToEverythingBelow) {
  load(kThreeButtons);
  Blocker advert;
  input().addLayer(advert);
  frames();
  pointer(P::Down, 1, kA);
  frames();
  // Finger 1 is held on A when the overlay appears, so A is left at the next frame as if it had
  // been hidden.
  advert.up = true;  // shows while the finger holds A
  frames();
  // Finger 2 comes down on the overlay, and its whole press belongs there: the move onto A enters
  // nothing. Finger 1 went down on A before, so its release goes to A and not to the overlay,
  // without a click.
  pointer(P::Down, 2, kB);
  pointer(P::Move, 2, kA);
  pointer(P::Up, 2, kA);
  pointer(P::Up, 1, kA);
  frames();
  EXPECT_EQ(journal(), (std::vector<std::string>{"A enter 1", "A down 1", "A leave 1", "A up 1"}))
      << joined(journal());
  EXPECT_EQ(advert.seen, (std::vector<std::string>{"down 2", "up 2"}));
  // The layer is a local variable, so it has to be taken out before it goes out of scope. The
  // checks above are EXPECTs, which do not return early and skip this line.
  input().removeLayer(advert);
}

}  // namespace
}  // namespace outrider
