/*
 * Loads small JSON scenes, steps frames and checks when components are created, get their first
 * frame and are destroyed. Most tests compare the journal the recorders write to, as "label.event"
 * entries in the order they happened. Creation runs inside loadScene, while the first frame,
 * destruction and requested scene loads wait for frames(). Tests that outlive a destroy or a
 * reload therefore hold a Ref, which turns false once its target is gone, instead of a raw
 * pointer.
 */
#include <gmock/gmock.h>

#include "SceneFixture.h"

namespace outrider::testing {
namespace {

using ::testing::ElementsAre;

class LifecycleTest : public CoreSceneFixture {};

TEST_F(LifecycleTest, EveryObjectIsCreatedBeforeAnyFirstFrame) {
  writeScene("Two", R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "label": "a"}]},
    {"name": "B", "components": [{"type": "Recorder", "label": "b"}]}]})");
  runtime().loadScene("Two");
  EXPECT_THAT(journal(), ElementsAre("a.create", "b.create"));
  frames(2);
  // After two frames there is still one first entry for each recorder, while the frame counter
  // below has reached 2.
  EXPECT_THAT(journal(), ElementsAre("a.create", "b.create", "a.first", "b.first"));
  EXPECT_EQ(runtime().findByName("A")->find<Recorder>()->frames, 2);
}

TEST_F(LifecycleTest, ObjectFromTemplateDuringCreateRunsItsCreateAtOnce) {
  writeTemplate("Child", R"({"name": "Spawned", "components": [{"type": "Recorder", "label": "c"}]})");
  writeScene("Spawn", R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "label": "a", "spawnOnCreate": "Child"}]},
    {"name": "B", "components": [{"type": "Recorder", "label": "b"}]}]})");
  runtime().loadScene("Spawn");
  EXPECT_THAT(journal(), ElementsAre("a.create", "c.create", "b.create"));
}

TEST_F(LifecycleTest, ComponentAddedDuringPlayGetsFirstFrameNextFrame) {
  writeScene("Empty", R"({"objects": []})");
  runtime().loadScene("Empty");
  frames(1);
  auto& recorder = runtime().createObject("Late").addComponent<Recorder>();
  recorder.label = "late";
  EXPECT_THAT(journal(), ElementsAre("r.create"));  // label set after onCreate ran
  // The component missed the frame that ran before it was added, so this step is its first. The
  // new label is in place by now, hence "late.first" after "r.create".
  frames(1);
  EXPECT_THAT(journal(), ElementsAre("r.create", "late.first"));
  EXPECT_EQ(recorder.frames, 1);
}

TEST_F(LifecycleTest, InactiveObjectWaitsForItsFirstFrameUntilActivated) {
  writeScene("Hidden", R"({"objects": [{"name": "A", "active": false,
    "components": [{"type": "Recorder", "label": "a"}]}]})");
  runtime().loadScene("Hidden");
  frames(3);
  EXPECT_THAT(journal(), ElementsAre("a.create"));
  SceneObject* a = runtime().findByName("A");
  EXPECT_EQ(a, nullptr) << "inactive objects are not found by name";
  // Name lookup skips the hidden object, so it is reached as the first root instead. The three
  // frames spent hidden are not made up for: activation is followed by a single first entry.
  runtime().rootObjects()[0]->setShown(true);
  frames(1);
  EXPECT_THAT(journal(), ElementsAre("a.create", "a.first"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndNullsReferences) {
  writeScene("One", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": "a"}]}]})");
  runtime().loadScene("One");
  SceneObject* a = runtime().findByName("A");
  // Both handles are taken before the destroy, because the raw pointer must not be used once the
  // frame has ended.
  Ref<SceneObject> ref(a);
  Ref<Recorder> recorder(a->find<Recorder>());
  runtime().destroy(*a);
  EXPECT_TRUE(ref);
  frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(recorder);
  // The object still gets its first frame although destroy was called before that frame, since the
  // removal waits for the frame's end.
  EXPECT_THAT(journal(), ElementsAre("a.create", "a.first", "a.destroy"));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
  writeScene("One", R"({"objects": [{"name": "A"}]})");
  runtime().loadScene("One");
  Ref<SceneObject> a(runtime().findByName("A"));
  // At 60 frames a second the 0.5 s run out at frame 30. The checks stand at frames 20 and 40,
  // clear of the boundary on both sides.
  runtime().destroy(*a, 0.5f);
  frames(20);  // 0.33 s
  EXPECT_TRUE(a);
  frames(20);
  EXPECT_FALSE(a);
}

TEST_F(LifecycleTest, SceneReloadReplacesObjectsButKeepsSurvivors) {
  writeScene("Level", R"({"objects": [
    {"name": "Keeper", "keepAcrossLoads": true, "components": [{"type": "Recorder", "label": "k"}]},
    {"name": "Local", "components": [{"type": "Recorder", "label": "l"}]}]})");
  runtime().loadScene("Level");
  Ref<SceneObject> keeper(runtime().findByName("Keeper"));
  Ref<SceneObject> local(runtime().findByName("Local"));
  frames(1);
  runtime().requestSceneLoad("Level");
  EXPECT_TRUE(local) << "loads happen at the end of the frame";
  frames(1);
  EXPECT_TRUE(keeper);
  EXPECT_FALSE(local);
  // The three are the kept Keeper, plus the Keeper and the Local that the reload read from the
  // file.
  EXPECT_EQ(runtime().findAllByTag("").size(), 3u) << "the reload made a second keeper, one old local is gone";
  EXPECT_EQ(runtime().activeSceneName(), "Level");
}

TEST_F(LifecycleTest, ARequestedSceneThatCannotBeReadLeavesTheCurrentOne) {
  writeScene("Here", R"({"objects": [{"name": "A"}]})");
  writeScene("Broken", R"({"objects": [)");
  runtime().loadScene("Here");
  // Has to be on before the requests, as the failures are read back from memory at the end.
  runtime().events().keepInMemory(true);
  Ref<SceneObject> a(runtime().findByName("A"));
  // The three names fail in different ways: no such file, JSON cut short, and a path that leads
  // out although its last part is an existing scene. Each pass leaves one load-failed event, which
  // makes 3 after the loop.
  for (const char* name : {"Missing", "Broken", "../Here"}) {
    runtime().requestSceneLoad(name);
    frames(1);
    EXPECT_TRUE(a) << name;
    EXPECT_EQ(runtime().activeSceneName(), "Here");
  }
  EXPECT_EQ(runtime().events().recorded("scene.load-failed").size(), 3u);
}

TEST_F(LifecycleTest, MessagesReachEveryComponentThatHasTheOperation) {
  writeScene("One", R"({"objects": [{"name": "A", "components": [
    {"type": "Recorder", "label": "x"}, {"type": "Recorder", "label": "y"}]}]})");
  runtime().loadScene("One");
  SceneObject* a = runtime().findByName("A");
  // notify returns how many components took the message: 2 for the two recorders, 0 for a name
  // that neither has.
  EXPECT_EQ(a->notify("Add", 3), 2);
  EXPECT_EQ(a->notify("NobodyListens", 1), 0);
  // Reads the second recorder, to show that the argument also gets past the first one.
  EXPECT_EQ(a->findAll<Recorder>()[1]->count, 3);
}

}  // namespace
}  // namespace outrider::testing
