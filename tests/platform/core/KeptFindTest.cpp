#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/KeptFind.h"

namespace outrider::testing {
namespace {

class KeptFindTest : public CoreSceneFixture {};

class Marker : public Component {};
const ComponentRegistration<Marker> markerRegistration("KeptFindMarker", [](ComponentDefinition<Marker>&) {});

// The kept answer must follow the object's components as find<T>() does, or a
// step that reads it would work a destroyed component or miss a new one.
TEST_F(KeptFindTest, AnswersWhatFindWouldAsComponentsComeAndGo) {
  writeScene("One", R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Recorder"}]}]})");
  runtime().loadScene("One");
  SceneObject& a = *runtime().findByName("A");
  SceneObject& b = *runtime().findByName("B");
  KeptFind<Recorder> kept;
  EXPECT_EQ(kept.on(&a), nullptr);
  EXPECT_EQ(kept.on(nullptr), nullptr);

  Recorder& first = a.addComponent<Recorder>();
  EXPECT_EQ(kept.on(&a), &first) << "a component added later is found";
  Recorder& second = a.addComponent<Recorder>();
  EXPECT_EQ(kept.on(&a), &first);
  EXPECT_EQ(kept.on(&b), b.find<Recorder>()) << "another object is asked afresh";
  EXPECT_EQ(kept.on(&a), &first);

  runtime().destroy(first);
  frames(1);
  EXPECT_EQ(kept.on(&a), &second) << "a destroyed component is not answered";
  runtime().destroy(second);
  frames(1);
  EXPECT_EQ(kept.on(&a), nullptr);
}

TEST_F(KeptFindTest, AnObjectMadeWhereADestroyedOneWasIsAskedAfresh) {
  writeScene("Empty", R"({"objects": []})");
  runtime().loadScene("Empty");
  KeptFind<Recorder> kept;
  // Objects with a recorder and without one, each with one component added,
  // often made in the place the one before was freed from: only the object's
  // identity tells them apart.
  for (int i = 0; i < 16; ++i) {
    SceneObject& made = runtime().createObject("Made");
    Recorder* own = i % 2 == 0 ? &made.addComponent<Recorder>() : nullptr;
    if (!own) made.addComponent<Marker>();
    EXPECT_EQ(kept.on(&made), own) << "object " << i;
    runtime().destroy(made);
    frames(1);
  }
}

}  // namespace
}  // namespace outrider::testing
