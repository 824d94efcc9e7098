// Pausing a ride and resuming it, heard from the mix of the real scenes: the
// real pause and resume buttons (and the game losing its focus) fade every
// sound out and back in, and leaving a ride for the menu goes quiet and brings
// the menu's music in, with no step where a sound stops or starts.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "frontend/AwayPause.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputService.h"
#include "support/CaseNames.h"
#include "support/MixedSound.h"
#include "support/ScriptedPlayer.h"

namespace outrider::testing {
namespace {

// A real scene whose sound mixes into memory, ridden through its buttons,
// keeping what each frame mixed.
class HeardRide {
 public:
  explicit HeardRide(const char* scene)
      : runtime_(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true}) {
    audio_ = &listenTo(runtime_);
    runtime_.service<AwayPause>();
    runtime_.loadScene(scene);
    player_ = std::make_unique<ScriptedPlayer>(runtime_);
    heard(*audio_);
  }
  Runtime& runtime() { return runtime_; }
  ScriptedPlayer& player() { return *player_; }

  // What one frame mixed, and whether the ride's clock ran at its end.
  struct Frame {
    std::vector<float> mixed;
    bool running = true;
  };
  const std::vector<Frame>& log() const { return log_; }
  // All that was mixed from the given frame of the log on.
  std::vector<float> mixedSince(size_t frame) const {
    std::vector<float> mixed;
    for (size_t f = frame; f < log_.size(); ++f) mixed.insert(mixed.end(), log_[f].mixed.begin(), log_[f].mixed.end());
    return mixed;
  }

  // Runs frames and returns what they mixed, one frame's mix after another.
  std::vector<float> frames(int n) {
    std::vector<float> mixed;
    for (int i = 0; i < n; ++i) {
      runtime_.frame(1.0f / 60.0f);
      log_.push_back({heard(*audio_), runtime_.time().timeScale != 0.0f});
      mixed.insert(mixed.end(), log_.back().mixed.begin(), log_.back().mixed.end());
    }
    return mixed;
  }
  // A press and a release on a shown control, a frame apart, as a thumb taps.
  std::vector<float> tap(const char* control) {
    EXPECT_TRUE(player_->hold(control, true)) << control << " is on screen";
    std::vector<float> mixed = frames(1);
    player_->hold(control, false);
    const std::vector<float> more = frames(1);
    mixed.insert(mixed.end(), more.begin(), more.end());
    return mixed;
  }
  void send(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_WINDOWEVENT) event.window.event = windowEvent;
    runtime_.service<InputService>().handleSdlEvent(event);
  }

 private:
  Runtime runtime_;
  AudioSystem* audio_ = nullptr;
  std::unique_ptr<ScriptedPlayer> player_;
  std::vector<Frame> log_;
};

struct Pausing {
  const char* words;
  const char* scene;
  std::function<void(HeardRide&)> pause;  // what the player does to stop the ride
  const char* resume;                     // the button that carries it on
};
void PrintTo(const Pausing& p, std::ostream* out) { *out << p.words; }

const Pausing kPausings[] = {
    {"mission pause button", "Levelw1l2", [](HeardRide& ride) { ride.tap("Hud/Menu"); }, "Resume"},
    {"mission focus lost", "Levelw1l2",
     [](HeardRide& ride) { ride.send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST); }, "Resume"},
    {"point run focus lost", "MainGame",
     [](HeardRide& ride) { ride.send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST); }, "Resume"},
};

class PausedRide : public ::testing::TestWithParam<Pausing> {};

constexpr size_t kMs = kMixRate / 1000;

// The same ride twice, one of them paused: where it stops, the paused mix must
// be the other one turned down, not cut.
TEST_P(PausedRide, FadesOutAndBackInWithNoStep) {
  const Pausing& pausing = GetParam();
  HeardRide paused(pausing.scene), riding(pausing.scene);
  for (HeardRide* ride : {&paused, &riding}) {
    ride->player().hold("AccelerateButton", true);  // full throttle: engine, music, the lot
    ride->frames(90);
  }
  const std::vector<float> heard = paused.frames(60);
  ASSERT_EQ(heard, riding.frames(60)) << "the two rides sound alike";
  const float level = rms(heard);
  ASSERT_GT(level, 0.01f) << "the ride is heard";

  pausing.pause(paused);
  paused.frames(2);
  riding.frames(static_cast<int>(paused.log().size() - riding.log().size()));
  const auto& log = paused.log();
  const size_t stop = std::find_if(log.begin(), log.end(), [](const auto& f) { return !f.running; }) - log.begin();
  ASSERT_LT(stop, log.size()) << "the ride stops";
  // The frame the clock stops in mixes the fade.
  const std::vector<float>& fade = log[stop].mixed;
  const std::vector<float>& onRiding = riding.log()[stop].mixed;
  std::vector<float> taken(fade.size());
  for (size_t i = 0; i < fade.size(); ++i) taken[i] = onRiding[i] - fade[i];
  EXPECT_LT(rms(taken, 0, kMs), 0.1f * rms(onRiding, 0, kMs)) << "a step where the sound stops";
  EXPECT_GT(rms(fade, 0, kMs), 0.5f * rms(onRiding, 0, kMs)) << "cut off with no fade";
  const std::vector<float> held = paused.frames(60);
  EXPECT_LT(rms(held, 0, kMs), 0.01f * level) << "not down by 40 dB after one mix update";
  EXPECT_LT(rms(held), 0.001f * level) << "a paused ride is silent";

  const size_t tapAt = log.size();
  paused.tap(pausing.resume);
  paused.frames(60);
  const std::vector<float> back = paused.mixedSince(tapAt);
  ASSERT_TRUE(log.back().running) << pausing.resume << " carries the ride on";
  size_t from = 0;  // the first millisecond heard again
  while (from * kMs < back.size() && rms(back, from * kMs, (from + 1) * kMs) < 0.01f * level) ++from;
  ASSERT_LT(from * kMs, back.size()) << "the ride is heard again";
  EXPECT_LT(rms(back, from * kMs, (from + 1) * kMs), 0.1f * level) << "a step where the sound comes back";
  EXPECT_GT(rms(back, back.size() / 2), 0.5f * level) << "back at the ride's level";
  std::printf("%s: the fade takes %.1f%% off in its first ms; heard again after %zu ms at %.1f%% of the ride\n",
              pausing.words, 100.0f * rms(taken, 0, kMs) / rms(onRiding, 0, kMs), from,
              100.0f * rms(back, from * kMs, (from + 1) * kMs) / level);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PausedRide, ::testing::ValuesIn(kPausings),
                         [](const auto& info) { return caseName(info.param.words); });

// Milliseconds where the sound drops from heard to nothing, or jumps from
// nothing to heard: the last millisecond of a fade over one mix is down to a
// few percent already.
std::vector<size_t> cutsAndJumps(const std::vector<float>& mixed, float level) {
  std::vector<size_t> found;
  for (size_t at = kMs; at + kMs <= mixed.size(); at += kMs) {
    const float was = rms(mixed, at - kMs, at), is = rms(mixed, at, at + kMs);
    if (std::max(was, is) > 0.15f * level && std::min(was, is) < 0.005f * level) found.push_back(at / kMs);
  }
  return found;
}

struct Leaving {
  const char* words;
  const char* scene;
  std::vector<const char*> taps;  // in turn, a second apart
  const char* menu;               // the scene it leaves for
};
void PrintTo(const Leaving& l, std::ostream* out) { *out << l.words; }

class LeftRide : public ::testing::TestWithParam<Leaving> {};

TEST_P(LeftRide, GoesQuietAndTheMenuComesInWithNoStep) {
  const Leaving& leaving = GetParam();
  HeardRide ride(leaving.scene);
  ride.player().hold("AccelerateButton", true);
  const float level = rms(ride.frames(120));
  ASSERT_GT(level, 0.01f) << "the ride is heard";
  const size_t leftAt = ride.log().size() - 1;
  for (const char* control : leaving.taps) {
    ride.tap(control);
    ride.frames(60);
  }
  for (int i = 0; i < 300 && ride.runtime().activeSceneName() != leaving.menu; ++i) ride.frames(1);
  ASSERT_EQ(ride.runtime().activeSceneName(), leaving.menu);
  const std::vector<float> menu = ride.frames(60);
  EXPECT_GT(rms(menu, menu.size() / 2), 0.2f * level) << "the menu's music plays";
  EXPECT_EQ(cutsAndJumps(ride.mixedSince(leftAt), level), std::vector<size_t>{}) << "ms from the last ridden frame";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, LeftRide,
    ::testing::Values(Leaving{"point run menu button", "MainGame", {"GameController.OnClickMenuButtonHUD"}, "GameMode"},
                      Leaving{"mission pause panel menu", "Levelw1l2", {"Hud/Menu", "PauseMenu/Dim/Card/Menu"},
                              "MainMenu"}),
    [](const auto& info) { return caseName(info.param.words); });

}  // namespace
}  // namespace outrider::testing
