// Every step of a frame in the order Runtime.h gives, pinned by one journal:
// creation, first frames, pointer events, physics steps with trigger
// callbacks, frames, scheduled calls, sequences, services' phases, after-frame
// and destroys.

#include <gmock/gmock.h>

#include "platform/core/ComponentDefinition.h"
#include "platform/input/InputService.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UiService.h"
#include "support/SceneFixture.h"

namespace outrider::testing {
namespace {

using ::testing::ElementsAre;

// Probes and the service write to this one list, which is what makes their order relative to each
// other visible. It outlives a single test, so SetUp empties it.
std::vector<std::string>& journal() {
  static std::vector<std::string> lines;
  return lines;
}

class FrameProbe : public Component {
 public:
  std::string label;
  void onCreate() override { note("create"); }
  void onFirstFrame() override {
    note("first");
    // Only the probe labelled "p" schedules anything, so the tick and the sequence each have one
    // owner in the expected lists.
    if (label != "p") return;
    // A delay of zero does not mean at once: the call waits for the scheduled-call step of this
    // same frame, after every onFrame.
    callLater("Tick", 0.0f);
    startSequence(steps());
  }
  void onPhysicsStep() override { note("physics"); }
  void onFrame() override { note("frame"); }
  void onAfterFrame() override { note("after"); }
  void onDestroy() override { note("destroy"); }
  void onVolumeEnter(Collider& other) override { note("enter " + other.object().name()); }
  void onVolumeStay(Collider& other) override { note("stay " + other.object().name()); }
  void onPointerDown(const PointerEvent&) override { note("down"); }
  void onPointerUp(const PointerEvent&) override { note("up"); }
  void onPointerEnter(const PointerEvent&) override { note("enter pointer"); }
  void onPointerLeave(const PointerEvent&) override { note("leave pointer"); }
  void Tick() { note("tick"); }

 private:
  // The body runs up to its first co_await as soon as it is started, so "sequence starts" comes
  // right after "p first". The rest runs in the next frame, after the onFrame calls.
  Sequence steps() {
    note("sequence starts");
    co_await nextFrame();
    note("sequence resumes");
  }
  void note(const std::string& what) { journal().push_back(label + " " + what); }
};

// The label is a field so that the scene text below can name each probe, and Tick is an operation
// because callLater is given its name as text.
const ComponentRegistration<FrameProbe> registration("FrameProbe", [](ComponentDefinition<FrameProbe>& d) {
  d.field("label", &FrameProbe::label);
  d.operation("Tick", &FrameProbe::Tick);
});

// Runs after the runtime's own services in every phase.
class JournalService : public RuntimeService {
 public:
  explicit JournalService(Runtime& runtime) : RuntimeService(runtime, ServiceSlot::Other) {}
  void onFrameStart() override { journal().push_back("service frame start"); }
  void onPhysicsStepsBegin() override { journal().push_back("service steps begin"); }
  void onPhysicsStep(float) override { journal().push_back("service physics"); }
  void onPhysicsStepsDone(float) override { journal().push_back("service steps done"); }
  void onAnimate(float) override { journal().push_back("service animate"); }
  void onFrameEnd() override { journal().push_back("service frame end"); }
  void onRender() override { journal().push_back("service render"); }
};

class FrameOrderTest : public SceneFixture {
 protected:
  void SetUp() override {
    // Cleared before the scene loads, not after, because the create lines written during loading
    // are the first thing the order test checks.
    journal().clear();
    SceneFixture::SetUp();
    runtime().service<JournalService>();  // first used before the others: its slot still puts it last
    // Volume and Ball are given no position, so the ball of radius 0.3 sits inside the box of size
    // 2 from the first step, and without gravity it stays there. Ball has no probe, so it shows up
    // only as the other side of Volume's callbacks.
    loadScene(R"({"objects": [
      {"name": "Volume", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
        {"type": "FrameProbe", "label": "volume"}]},
      {"name": "Ball", "components": [{"type": "RigidBody", "useGravity": false},
        {"type": "SphereCollider", "radius": 0.3}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Button", "components": [{"type": "RectPlacement", "anchor": "centre", "size": [200, 100]},
          {"type": "Image"}, {"type": "FrameProbe", "label": "button"}]}]},
      {"name": "P", "components": [{"type": "FrameProbe", "label": "p"}]}]})");
  }
  // Only queues the event; the probes hear of it at the start of the next frame. The point (640,
  // 360) is converted to screen pixels and lands on the centred button. Down and up use the same
  // pointer number, 0, so they form one press.
  void pointer(PointerPhase phase) {
    InputService& input = runtime().service<InputService>();
    input.queue(PointerInput{phase, 0, runtime().service<UiService>().screen().toScreen({640.0f, 360.0f})});
  }
  // One frame that owes exactly one physics step; returns what it journaled.
  std::vector<std::string> frame() {
    // Clearing first limits the result to this frame. The journal is returned as a copy, so a
    // later clear does not touch it.
    journal().clear();
    runtime().frame(runtime().time().fixedStep);
    return journal();
  }
};

TEST_F(FrameOrderTest, EveryStepOfAFrameRunsInItsPlace) {
  // Creation happens while the scene loads, in the order the objects are listed and before any
  // frame has run.
  EXPECT_THAT(journal(), ElementsAre("volume create", "button create", "p create"));
  pointer(PointerPhase::Down);
  EXPECT_THAT(frame(), ElementsAre(
      // frame start: pointers first, in the input slot
      "button enter pointer", "button down", "service frame start",
      "volume first", "button first", "p first", "p sequence starts",
      // one physics step: components, then the simulation with its triggers
      "service steps begin", "volume physics", "button physics", "p physics", "volume enter Ball", "service physics",
      "service steps done",
      "volume frame", "button frame", "p frame",
      "p tick",  // scheduled calls; the sequence waits for the next frame
      "service animate",
      "volume after", "button after", "p after",
      "service frame end", "service render"));

  pointer(PointerPhase::Up);
  // The destroy is asked for between frames but takes effect at the end of the next one. P still
  // gets its physics, frame and after-frame calls, and its waiting sequence still resumes; "p
  // destroy" comes last, even after rendering.
  runtime().destroy(*runtime().findByName("P"));
  // The first-frame calls are not repeated, and the ball that entered in the last frame now counts
  // as staying.
  EXPECT_THAT(frame(), ElementsAre(
      "button up", "button leave pointer", "service frame start",
      "service steps begin", "volume physics", "button physics", "p physics", "volume stay Ball", "service physics",
      "service steps done",
      "volume frame", "button frame", "p frame",
      "p sequence resumes",
      "service animate",
      "volume after", "button after", "p after",
      "service frame end", "service render",
      "p destroy"));

  // With P gone and no pointer queued, only the recurring steps remain. A leftover call or
  // sequence of P's would show as an extra line.
  EXPECT_THAT(frame(), ElementsAre(
      "service frame start", "service steps begin", "volume physics", "button physics", "volume stay Ball",
      "service physics", "service steps done", "volume frame", "button frame", "service animate", "volume after", "button after",
      "service frame end", "service render"));
}

TEST_F(FrameOrderTest, AFrameOwesAsManyPhysicsStepsAsScaledTimeAndNoneWhenPaused) {
  auto stepsIn = [&](float seconds) {
    journal().clear();
    runtime().frame(seconds);
    // The journal service writes this line once for each simulated step, so the count is the
    // number of steps.
    return std::count(journal().begin(), journal().end(), "service physics");
  };
  // Gets the first frame out of the way; its count is not checked. The numbers below fit a step of
  // 0.02 s: 0.01 owes none, another 0.01 completes one, and 0.06 owes three.
  stepsIn(0.02f);
  EXPECT_EQ(stepsIn(0.01f), 0);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "service steps done"), 1) << "every frame, steps or not";
  EXPECT_EQ(stepsIn(0.01f), 1) << "the owed half steps add up";
  EXPECT_EQ(stepsIn(0.06f), 3);
  runtime().setTimeScale(0.0f);
  EXPECT_EQ(stepsIn(0.5f), 0);
  runtime().setTimeScale(0.5f);
  // Half speed turns 0.04 s into 0.02 s, which is one step. It also shows that the 0.5 s spent
  // paused is not made up later, as that would add many more.
  EXPECT_EQ(stepsIn(0.04f), 1);
}

}  // namespace
}  // namespace outrider::testing
