// Leaving the game: the real scenes, told through SDL's window and app events
// (in the program) or the timeline's "window" lines (the real program), stop
// the ride and its sound and carry on only when the player presses resume.

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <ostream>

#include "e2e/GameRun.h"
#include "frontend/AwayPause.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputService.h"
#include "platform/ui/Button.h"
#include "support/CaseNames.h"

namespace outrider::e2e {
namespace {

// A row of data describes each ride case, and InProgram boots a runtime inside the test, loads the
// scene, hands SDL events to the input service and reads back sounds, panels and the bike. The
// clock and bike are noted just after leaving and compared again after each later step. The menu
// case uses the same helper but expects silence without a stopped clock. The last two tests play a
// timeline through GameRun instead and judge the state and calls it leaves behind.
struct Leaving {
  const char* words;
  const char* scene;
  const char* panel;  // what the player finds on coming back
  Uint32 eventType;
  // Zero for the app event row, where send() never reads it.
  Uint8 windowEvent;  // for SDL_WINDOWEVENT
};
// GoogleTest finds this overload by the argument's type and prints the words in place of the raw
// bytes of the struct.
void PrintTo(const Leaving& leaving, std::ostream* out) { *out << leaving.words; }

class InProgram {
 public:
  explicit InProgram(const char* scene)
      : runtime_(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true}) {
    // The result is dropped: the call is made so that AwayPause is there before the scene loads
    // and the first frame runs.
    runtime_.service<AwayPause>();
    runtime_.loadScene(scene);
  }
  Runtime& runtime() { return runtime_; }
  // Each step is a fixed 1/60 s, so 60 frames are one second of game however fast the machine is.
  void frames(int n) {
    for (int i = 0; i < n; ++i) runtime_.frame(1.0f / 60.0f);
  }
  void send(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event event{};
    event.type = type;
    // SDL_Event is a union, so the window part is written only when the type says it is the one in
    // use.
    if (type == SDL_WINDOWEVENT) event.window.event = windowEvent;
    // The event skips SDL's queue and reaches the service at once, before the next frame.
    runtime_.service<InputService>().handleSdlEvent(event);
  }
  int soundsPlaying() {
    int playing = 0;
    for (const auto& object : runtime_.allObjects())
      for (AudioSource* source : object->findAll<AudioSource>()) playing += source->isPlaying();
    return playing;
  }
  // Null covers a panel that was never made, is destroyed or is hidden, so one check serves both
  // "is up" and "is gone". The pointer is borrowed from the runtime.
  SceneObject* shownPanel(const char* name) {
    for (const auto& object : runtime_.allObjects())
      if (object->name() == name && !object->isDestroyed() && object->isInPlay()) return object.get();
    return nullptr;
  }
  // The scene must hold an object tagged Player, since the lookup is used unchecked.
  glm::vec3 bike() { return runtime_.findByTag("Player")->transform().position(); }

 private:
  Runtime runtime_;
};

class LeavingARide : public ::testing::TestWithParam<Leaving> {};

TEST_P(LeavingARide, StopsItUntilThePlayerPressesResume) {
  const Leaving& leaving = GetParam();
  InProgram game(leaving.scene);
  game.frames(90);
  ASSERT_GT(game.soundsPlaying(), 0) << "the ride sounds before the player leaves";

  game.send(leaving.eventType, leaving.windowEvent);
  game.frames(2);
  // The baseline is read two frames after leaving, once the stop has had time to take hold. From
  // here the comparisons are exact, because a stopped ride adds nothing to its clock or position.
  const glm::vec3 left = game.bike();
  const double clock = game.runtime().time().scaledTime;
  game.frames(60);
  SceneObject* panel = game.shownPanel(leaving.panel);
  ASSERT_NE(panel, nullptr) << leaving.panel << " is up";
  EXPECT_EQ(game.soundsPlaying(), 0);
  EXPECT_EQ(game.runtime().time().timeScale, 0.0f);
  EXPECT_EQ(game.runtime().time().scaledTime, clock);
  EXPECT_EQ(game.bike(), left);

  // Both ways of coming back are sent in every case, so each row meets the one that matches how it
  // left.
  game.send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
  game.send(SDL_APP_DIDENTERFOREGROUND);
  game.frames(60);
  EXPECT_NE(game.shownPanel(leaving.panel), nullptr) << "coming back resumes nothing by itself";
  EXPECT_EQ(game.runtime().time().scaledTime, clock);
  EXPECT_EQ(game.soundsPlaying(), 0);

  // Leaving again while the panel is up opens nothing more.
  game.send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
  game.frames(2);
  game.send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
  game.frames(2);

  // The search stays below this panel, so a button of the same name elsewhere cannot be clicked by
  // mistake.
  Button* resume = nullptr;
  for (Button* button : panel->findAllBelow<Button>())
    if (button->object().name() == "Resume") resume = button;
  ASSERT_NE(resume, nullptr);
  resume->Click();
  game.frames(60);
  EXPECT_EQ(game.shownPanel(leaving.panel), nullptr);
  EXPECT_EQ(game.runtime().time().timeScale, 1.0f);
  // Sixty frames at full speed add about 1 s, so the half second leaves room for a slow start.
  EXPECT_GT(game.runtime().time().scaledTime, clock + 0.5);
  EXPECT_GT(game.soundsPlaying(), 0) << "the ride's sound carries on";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, LeavingARide,
    ::testing::Values(Leaving{"mission, focus lost", "Levelw1l2", "PauseMenu", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST},
                      Leaving{"point run, minimised", "MainGame", "ResumePanel", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED},
                      Leaving{"transport, phone background", "Level1", "ResumePanel", SDL_APP_WILLENTERBACKGROUND, 0}),
    [](const auto& info) { return testing::caseName(info.param.words); });

TEST(LeavingAMenu, HoldsItsSoundUntilThePlayerIsBack) {
  InProgram game("MainMenu");
  game.frames(30);
  ASSERT_GT(game.soundsPlaying(), 0) << "the menu music plays";
  game.send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
  game.frames(10);
  EXPECT_EQ(game.soundsPlaying(), 0);
  EXPECT_EQ(game.runtime().time().timeScale, 1.0f) << "a menu has nothing to stop";
  game.send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
  game.frames(10);
  EXPECT_GT(game.soundsPlaying(), 0);
}

// The real program: the timeline leaves mid-ride and comes back; only the
// on-screen resume button starts the ride again.
TEST(LeavingTheProgram, TheRideWaitsForTheResumeButton) {
  const std::vector<Json> leaveAndComeBack = {{{"t", 1.5}, {"window", "away"}}, {{"t", 2.0}, {"window", "back"}}};
  GameRun waiting("away-waiting");
  waiting.input(leaveAndComeBack);
  ASSERT_EQ(waiting.play("MainGame", 4.0f), 0) << waiting.stderrText();
  EXPECT_EQ(waiting.state()["timeScale"], 0.0);
  // The run lasts 4 s but game time stays near 1.5, the moment of leaving; coming back at 2.0 adds
  // nothing.
  EXPECT_NEAR(waiting.state()["time"].get<double>(), 1.5, 0.05);
  ASSERT_FALSE(waiting.object("ResumePanel").is_null());
  EXPECT_TRUE(waiting.object("ResumePanel")["inPlay"].get<bool>());

  GameRun resumed("away-resumed");
  std::vector<Json> timeline = leaveAndComeBack;
  timeline.push_back({{"t", 2.5}, {"press", "Resume"}});
  timeline.push_back({{"t", 2.6}, {"release", "Resume"}});
  resumed.input(timeline);
  ASSERT_EQ(resumed.play("MainGame", 4.0f), 0) << resumed.stderrText();
  EXPECT_EQ(resumed.state()["timeScale"], 1.0);
  // The ride runs 1.5 s before leaving and 1.4 s after the button is released at 2.6, about 2.9 s
  // in all. The time between is not counted.
  EXPECT_NEAR(resumed.state()["time"].get<double>(), 1.5 + (4.0 - 2.6), 0.1);
  EXPECT_TRUE(resumed.object("ResumePanel").is_null());
  int resumes = 0;
  // Other components may log a call of the same name, so only those made on ResumePanel are
  // counted.
  for (const Json& call : resumed.calls("Resume")) resumes += call["component"] == "ResumePanel";
  EXPECT_EQ(resumes, 1);
}

// The back key under the resume panel resumes the ride; it never reaches the
// HUD's menu button and leaves a frozen ride stuck on its way out.
TEST(LeavingTheProgram, TheBackKeyOnTheResumePanelResumes) {
  GameRun run("away-back-key");
  run.input({{{"t", 1.0}, {"window", "away"}},
             {{"t", 1.2}, {"window", "back"}},
             {{"t", 1.5}, {"key", "escape"}, {"down", true}},
             {{"t", 1.55}, {"key", "escape"}, {"down", false}}});
  ASSERT_EQ(run.play("MainGame", 2.5f), 0) << run.stderrText();
  EXPECT_EQ(run.state()["scene"], "MainGame");
  EXPECT_EQ(run.state()["timeScale"], 1.0);
  EXPECT_TRUE(run.object("ResumePanel").is_null());
  // The key must have been used up by the panel, so the HUD's menu handler is not called even
  // once.
  EXPECT_TRUE(run.calls("OnClickMenuButtonHUD").empty());
}

}  // namespace
}  // namespace outrider::e2e
