// Scene data of the interface: bindings checked at load, sliders, the greyed
// look, and every field in the state dump.

#include <gtest/gtest.h>

#include "support/CaseNames.h"

#include "UiFixture.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/StateDump.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace outrider {
namespace {

using testing::joined;
using testing::journal;
using P = PointerPhase;

// The binding text is pasted raw as the one element of Go's onClick array, so a caller may pass
// any JSON value, even a bare string in place of an object. Manager carries a PointerProbe and
// Plain has no components, so a binding can name an object that exists and still fail for want of
// the component.
std::string sceneWithBinding(const std::string& binding) {
  return R"({"objects": [
    {"name": "Manager", "components": [{"type": "PointerProbe"}]},
    {"name": "Plain"},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Go", "components": [{"type": "Button", "onClick": [)" + binding + "]}]}]}]}";
}

// One row of the table: the JSON text to paste into the scene, and a piece of the message its load
// must fail with. The problem text also gives the case its test name.
struct BindingError {
  const char* binding;
  const char* problem;
};
// GoogleTest finds this by argument-dependent lookup and prints the binding itself for a failed
// case, where it would otherwise dump the struct's bytes.
void PrintTo(const BindingError& error, std::ostream* out) { *out << error.binding; }

// The tests declared with TEST_F share this fixture but run without a parameter, so only the
// TEST_P body may call GetParam().
class BadBindings : public testing::UiTest, public ::testing::WithParamInterface<BindingError> {};

TEST_P(BadBindings, StopTheLoadNamingObjectAndField) {
  try {
    // The load has to throw. If it returns, FAIL ends the test as failed, and an exception of
    // another type is not caught here, so it fails the case too.
    load(sceneWithBinding(GetParam().binding));
    FAIL() << "loaded";
  } catch (const SceneDataError& error) {
    // The message is searched for four separate pieces: the scene's file, the path of the object,
    // the field and the problem itself. The wording around them may change without breaking the
    // test, but none of the four may be dropped.
    const std::string message = error.what();
    EXPECT_NE(message.find("Test.json"), std::string::npos) << message;
    EXPECT_NE(message.find("Canvas/Go"), std::string::npos) << message;
    EXPECT_NE(message.find("onClick"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
  }
}

// Each row is wrong in one way and close to valid otherwise, so the message can only come from the
// check it is meant for. Test names are made from the problem texts, and GoogleTest needs them
// unique: two rows report a missing object, and only 'Missing' and 'Gone' keep them apart.
INSTANTIATE_TEST_SUITE_P(
    Table, BadBindings,
    ::testing::Values(
        BindingError{R"("Manager.Clicked")", "expected {\"target\""},
        BindingError{R"({"target": "Manager", "component": "PointerProbe"})", "needs \"op\""},
        BindingError{R"({"target": null, "component": "PointerProbe", "op": "Clicked"})", "needs a target object"},
        BindingError{R"({"target": "Manager", "component": "Nope", "op": "Clicked"})", "unknown component type \"Nope\""},
        BindingError{R"({"target": "Manager", "component": "PointerProbe", "op": "Explode"})",
                     "PointerProbe has no operation \"Explode\""},
        BindingError{R"({"target": "Missing", "component": "PointerProbe", "op": "Clicked"})", "no object 'Missing'"},
        BindingError{R"({"target": "Plain", "component": "PointerProbe", "op": "Clicked"})",
                     "object 'Plain' has no PointerProbe"},
        BindingError{R"({"target": "Manager", "component": "PointerProbe", "op": "Took", "arg": [1]})",
                     "\"arg\" must be true or false, a number"},
        BindingError{R"({"target": "Manager", "component": "PointerProbe", "op": "TookObject", "arg": {"object": "Gone"}})",
                     "no object 'Gone'"},
        BindingError{R"({"target": "Manager", "component": "PointerProbe", "op": "Took", "args": 1})",
                     "unknown key \"args\""}),
    [](const auto& info) { return testing::caseName(info.param.problem); });

// The binding is valid when the scene loads and loses its target afterwards. Click() is called
// directly, so pointer routing plays no part, and the empty "call" record shows that the operation
// was not even logged as run.
TEST_F(BadBindings, ABindingWhoseTargetHasGoneDoesNothing) {
  load(sceneWithBinding(R"({"target": "Manager", "component": "PointerProbe", "op": "Clicked"})"));
  runtime().destroy(object("Manager"));
  frames();
  object("Canvas/Go").find<Button>()->Click();
  EXPECT_TRUE(journal().empty());
  EXPECT_TRUE(runtime().events().recorded("call").empty());
}

// Volume's bar starts at x 100 and is 400 wide, over a range of 0 to 10, so each 40 units along it
// are worth 1. Fuel leaves out minValue and has no binding, which makes it a plain gauge.
constexpr const char* kGauge = R"({"objects": [
  {"name": "Manager", "components": [{"type": "PointerProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Volume", "components": [
      {"type": "RectPlacement", "anchor": "topLeft", "position": [100, 100], "size": [400, 40]},
      {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 5,
       "onValueChanged": [{"target": "Manager", "component": "PointerProbe", "op": "TookValue"}]}]},
    {"name": "Fuel", "components": [
      {"type": "RectPlacement", "anchor": "topLeft", "position": [100, 300], "size": [400, 40]},
      {"type": "Slider", "maxValue": 100, "value": 100, "interactable": false}]}]}]})";

TEST_F(BadBindings, SlidersFollowAPressAndDragAndClampTheirValue) {
  load(kGauge);
  frames();
  Slider& volume = *object("Canvas/Volume").find<Slider>();
  // x 200 is 100 units into a bar of 400, so the value becomes 0.25 * 10 = 2.5.
  pointer(P::Down, 1, {200, 120});  // a quarter along
  frames();
  EXPECT_NEAR(volume.value, 2.5f, 1e-4);
  // The slider keeps following the pointer that pressed it even outside its own rectangle. The
  // position is far beyond the right end at x 500, so the value stops at the maximum of 10.
  pointer(P::Move, 1, {900, 400});  // dragged far past the end, off the bar
  frames();
  EXPECT_EQ(volume.value, 10.0f);
  pointer(P::Up, 1, {900, 400});
  frames();
  // Two changes give two calls. The release at the same spot leaves the value at 10 and must not
  // add a third.
  EXPECT_EQ(journal(), (std::vector<std::string>{"Manager value 2.500000", "Manager value 10.000000"}))
      << joined(journal());

  // Set from code, the value obeys the same limits as a drag: 3.4 rounds to 3 and -5 is raised to
  // the minimum of 0. The journal was compared before this point, so notifications from these
  // calls are not part of the test.
  volume.wholeNumbers = true;
  volume.setValue(3.4f);
  EXPECT_EQ(volume.value, 3.0f);
  volume.setValue(-5.0f);
  EXPECT_EQ(volume.value, 0.0f);
  EXPECT_EQ(volume.fraction(), 0.0f);
  volume.maxValue = volume.minValue;  // an empty range shows empty, not NaN
  EXPECT_EQ(volume.fraction(), 0.0f);

  // A gauge that is not interactable only shows its value.
  Slider& fuel = *object("Canvas/Fuel").find<Slider>();
  // This point is 50 units into Fuel's bar, so a slider that took the press would drop from 100 to
  // 12.5.
  pointer(P::Down, 1, {150, 320});
  pointer(P::Up, 1, {150, 320});
  frames();
  EXPECT_EQ(fuel.value, 100.0f);
  // Writing the field directly is enough, as fraction() works from the current fields: 25 of 100
  // gives 0.25.
  fuel.value = 25.0f;
  EXPECT_NEAR(fuel.fraction(), 0.25f, 1e-6);
}

TEST_F(BadBindings, ANonInteractableButtonIsGreyedWithItsChildren) {
  load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Missile", "components": [{"type": "RectPlacement", "anchor": "centre", "size": [100, 100]},
                                       {"type": "Image", "colour": [1, 0.5, 0, 1]}, {"type": "Button"}],
     "children": [{"name": "Icon", "components": [{"type": "Image", "shape": "icon", "icon": "missile",
                                                   "colour": [0, 0, 1, 1]}]}]}]}]})");
  frames();
  // Gives the colour as drawn: the image's own colour passed through the look that its placement
  // carries. The placement is asked for anew on each call, so a change to interactable shows here
  // without running another frame.
  auto colourOf = [&](const std::string& path) {
    const auto placed = ui().placementOf(object(path));
    EXPECT_TRUE(placed);
    return placed->look.apply(object(path).find<UiImage>()->colour);
  };
  EXPECT_EQ(colourOf("Canvas/Missile"), glm::vec4(1, 0.5f, 0, 1));
  EXPECT_EQ(colourOf("Canvas/Missile/Icon"), glm::vec4(0, 0, 1, 1));
  object("Canvas/Missile").find<Button>()->interactable = false;
  // Orange and blue have unequal channels, so equal red, green and blue can only come from the
  // look. Icon has no Button of its own and must take the look from its parent.
  for (const char* path : {"Canvas/Missile", "Canvas/Missile/Icon"}) {
    const glm::vec4 c = colourOf(path);
    EXPECT_FLOAT_EQ(c.r, c.g) << path;  // grey
    EXPECT_FLOAT_EQ(c.g, c.b) << path;
    EXPECT_LT(c.a, 1.0f) << path;       // and faded
  }
  // Held down it darkens instead.
  object("Canvas/Missile").find<Button>()->interactable = true;
  // The button is centred on the screen, so this presses its middle. Red starts at 1 in the
  // image's colour, and any darkening brings it below that.
  pointer(P::Down, 0, {640, 360});
  frames();
  EXPECT_LT(colourOf("Canvas/Missile").r, 1.0f);
  EXPECT_TRUE(object("Canvas/Missile").find<Button>()->pressed());
}

TEST_F(BadBindings, DrawingKeepsOrderAndGivesTurnedElementsTheirOwnMatrix) {
  load(R"({"objects": [{"name": "Dash", "components": [{"type": "Canvas"}], "children": [
    {"name": "Back", "components": [{"type": "Image"}]},
    {"name": "Needle", "rotation": [0, 0, 90], "components": [
      {"type": "RectPlacement", "anchor": "centre", "size": [200, 10]}, {"type": "Image"}]},
    {"name": "Front", "components": [{"type": "RectPlacement", "anchor": "topLeft", "size": [50, 50]},
                                     {"type": "Image", "shape": "circle"}]},
    {"name": "Off", "active": false, "components": [{"type": "Image"}]}]}]})");
  std::vector<glm::mat3> matrices;
  std::vector<size_t> vertices;
  // paint() calls back once for each batch, so the two vectors fill in step and share their
  // indices.
  ui().paint(*object("Dash").find<Canvas>(), [&](const Batch2D& batch, const glm::mat3& m) {
    matrices.push_back(m);
    vertices.push_back(batch.vertices().size());
  });
  // The elements after an index check would be read out of range with fewer batches, hence the
  // ASSERT. The inactive Off adds no batch, which leaves three.
  ASSERT_EQ(matrices.size(), 3u);  // back, the turned needle, front: drawn in that order
  // Elements that are not turned are drawn with the identity matrix; only the needle needs a
  // matrix, and that splits the drawing into separate batches around it.
  EXPECT_EQ(matrices[0], glm::mat3(1.0f));
  EXPECT_EQ(matrices[2], glm::mat3(1.0f));
  // The needle's batch turns its right end (740, 360) to straight above the centre.
  const glm::vec3 tip = matrices[1] * glm::vec3(740, 360, 1);
  // The needle is 200 wide about (640, 360), so its right end lies 100 from the centre. Turned by
  // 90 degrees it ends up at y 360 - 100 = 260, as y grows downwards.
  EXPECT_NEAR(tip.x, 640, 1e-3);
  EXPECT_NEAR(tip.y, 260, 1e-3);
  for (size_t count : vertices) EXPECT_GT(count, 0u);
}

TEST_F(BadBindings, TheStateDumpListsEveryFieldOfTheInterface) {
  load(R"({"objects": [
    {"name": "Manager", "components": [{"type": "PointerProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "sortOrder": 2}], "children": [
      {"name": "Go", "components": [{"type": "RectPlacement", "anchor": "bottomRight", "size": [96, 96]},
                                    {"type": "Image", "shape": "icon", "icon": "restart"},
                                    {"type": "Text", "text": "Go", "align": "left"},
                                    {"type": "Button", "onClick": [{"target": "Manager", "component": "PointerProbe",
                                                                    "op": "TookObject", "arg": {"object": "Manager"}}]},
                                    {"type": "Slider"}]}]}]})");
  const auto dump = dumpState(runtime());
  // Stays null unless an object with the path turns up, which the ASSERT below relies on.
  nlohmann::json go;
  for (const auto& o : dump["objects"])
    if (o["path"] == "Canvas/Go") go = o;
  ASSERT_FALSE(go.is_null()) << dump.dump(1);
  // Keyed by type, which works because Go carries one component of each type; a second of the same
  // type would overwrite the first.
  std::map<std::string, nlohmann::json> byType;
  for (const auto& c : go["components"]) byType[c["type"]] = c;
  EXPECT_EQ(byType["RectPlacement"]["anchor"], "bottomRight");
  EXPECT_EQ(byType["Image"]["icon"], "restart");
  EXPECT_EQ(byType["Text"]["align"], "left");
  // The whole binding is compared, so a missing or an extra key fails. The object argument comes
  // out in the form the scene data uses, by name.
  EXPECT_EQ(byType["Button"]["onClick"][0],
            (nlohmann::json{{"target", "Manager"}, {"component", "PointerProbe"}, {"op", "TookObject"},
                            {"arg", {{"object", "Manager"}}}}));
  // The scene gives this slider no onValueChanged, yet the dump must still list the field.
  EXPECT_TRUE(byType["Slider"].contains("onValueChanged"));
}

}  // namespace
}  // namespace outrider
