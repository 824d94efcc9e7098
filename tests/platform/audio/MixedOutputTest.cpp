// What the mix itself does with a source's settings, heard through a
// capturing device: tone, the output gain on top of the volume, and a stop,
// a pause, a resume and a loop's start that fade instead of cutting the wave.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/synth/Oscillators.h"
#include "support/MixedSound.h"

namespace outrider::testing {
namespace {

class Mixed : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device.capturing()) << device.deviceName(); }
  // Mixes this many seconds, in game frames, and returns them (one channel).
  std::vector<float> mix(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) device.advance(1.0f / 60.0f);
    const std::vector<float> stereo = device.takeCaptured();
    std::vector<float> left(stereo.size() / 2);
    for (size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
    return left;
  }
  static ClipHandle buzz() { return synth::toClip(synth::tone(synth::Waveform::Saw, 150.0f, 2.0f), "buzz"); }
  // 440.5 Hz: a change at 0.5 s comes at a crest, where a cut steps furthest.
  static ClipHandle crestAtHalfASecond() {
    return synth::toClip(synth::tone(synth::Waveform::Sine, 440.5f, 3.0f), "sine");
  }
  // Plays the sine up to a crest: what was heard, the sine's own largest step
  // from one sample to the next, and its level.
  struct Played {
    std::vector<float> heard;
    float sineStep = 0.0f;
    float level = 0.0f;
  };
  Played playToACrest(SoundSource& source) {
    source.setClip(crestAtHalfASecond());
    source.play();
    Played played{mix(0.5f)};
    played.sineStep = largestStep(played.heard, played.heard.size() / 2);
    played.level = rms(played.heard, played.heard.size() / 2);
    return played;
  }
  // The last hundred samples of one stretch and all of the next.
  static std::vector<float> across(const std::vector<float>& before, const std::vector<float>& after) {
    std::vector<float> joined(before.end() - std::min<size_t>(100, before.size()), before.end());
    joined.insert(joined.end(), after.begin(), after.end());
    return joined;
  }
  // Milliseconds until a stretch stays under a hundredth of `level` (-40 dB).
  static size_t msToFade(const std::vector<float>& s, float level) {
    const size_t ms = kMixRate / 1000;
    size_t at = 0;
    while (at * ms < s.size() && rms(s, at * ms, (at + 1) * ms) > 0.01f * level) ++at;
    return at;
  }
  static constexpr size_t kMs = kMixRate / 1000;
  static constexpr size_t kOneUpdate = kMixRate / 60;  // one game frame's mix
  static constexpr size_t kOneUpdateMs = (1000 + 59) / 60;

  AudioDevice device{[] {
    AudioDevice::Options options;
    options.capture = true;
    return options;
  }()};
};

TEST_F(Mixed, ToneTakesTheHighsDownStepByStep) {
  SoundSource source(device);
  source.setClip(buzz());
  source.setLooping(true);
  source.play();
  std::vector<float> centroids, levels;
  for (float tone : {1.0f, 0.5f, 0.0f}) {
    source.setTone(tone);
    mix(0.1f);  // past the change
    const std::vector<float> heardNow = mix(0.4f);
    centroids.push_back(spectralCentroid(heardNow));
    levels.push_back(dbfs(heardNow));
  }
  EXPECT_LT(centroids[1], centroids[0] * 0.85f) << "half tone is not duller";
  EXPECT_LT(centroids[2], centroids[1] * 0.85f) << "no tone is not duller still";
  EXPECT_GT(levels[2], levels[0] - 6.0f) << "dulling keeps the body of the sound";
}

TEST_F(Mixed, OutputGainScalesTheVolumeAndIsKeptApartFromIt) {
  SoundSource source(device);
  source.setClip(buzz());
  source.setLooping(true);
  source.setVolume(0.8f);
  source.play();
  mix(0.1f);
  const float full = rms(mix(0.3f));
  source.setOutputGain(0.25f);
  mix(0.1f);
  const float quarter = rms(mix(0.3f));
  EXPECT_NEAR(quarter / full, 0.25f, 0.01f);
  EXPECT_FLOAT_EQ(source.volume(), 0.8f) << "the game reads back its own volume";
  source.setVolume(0.4f);  // and the two still multiply
  mix(0.1f);
  EXPECT_NEAR(rms(mix(0.3f)) / full, 0.125f, 0.01f);
}

TEST_F(Mixed, AStopFadesOverAFewMillisecondsWithNoStep) {
  SoundSource source(device);
  // 440.5 Hz: the stop at 0.5 s comes at a crest, where a cut steps furthest.
  source.setClip(synth::toClip(synth::tone(synth::Waveform::Sine, 440.5f, 3.0f), "sine"));
  source.play();
  const std::vector<float> before = mix(0.5f);
  const float sineStep = largestStep(before, before.size() / 2);
  ASSERT_GT(sineStep, 0.0f);
  source.stop();
  const std::vector<float> after = mix(0.1f);
  std::vector<float> acrossTheStop(before.end() - 100, before.end());
  acrossTheStop.insert(acrossTheStop.end(), after.begin(), after.end());
  // A cut at the crest would step by the full amplitude (about 16 sine steps).
  EXPECT_LE(largestStep(acrossTheStop), sineStep * 1.05f) << "the stop clicks";
  const size_t ms = kMixRate / 1000;
  EXPECT_GT(rms(after, 0, ms), 0.2f * rms(before)) << "the sound cut off with no fade";
  EXPECT_LT(rms(after, 30 * ms, 40 * ms), 0.001f) << "still sounding 30 ms after its stop";
  std::printf("a stop fades to -40 dB in %zu ms\n", msToFade(after, rms(before)));
}

TEST_F(Mixed, APauseFadesOutAndItsResumeFadesBackInWithNoStep) {
  SoundSource source(device);
  const auto [before, sineStep, level] = playToACrest(source);
  source.pause();
  const std::vector<float> held = mix(0.5f);
  EXPECT_LE(largestStep(across(before, held)), sineStep * 1.05f) << "the pause clicks";
  EXPECT_GT(rms(held, 0, kMs), 0.2f * level) << "cut off with no fade";
  EXPECT_LE(msToFade(held, level), kOneUpdateMs) << "not down by 40 dB within one mix update";
  EXPECT_LT(rms(held, 2 * kOneUpdate), 1e-5f) << "a held sound is silent";
  const float heldAt = source.playbackTime();

  source.resume();
  const std::vector<float> back = mix(0.5f);
  EXPECT_LE(largestStep(across(held, back)), sineStep * 1.05f) << "the resume clicks";
  EXPECT_NEAR(rms(back, back.size() / 2), level, 0.02f * level) << "back at its own level";
  EXPECT_NEAR(source.playbackTime(), heldAt + 0.5f, 0.01f) << "carries on from where it was held";
  size_t silentFor = 0;
  while (rms(back, silentFor * kMs, (silentFor + 1) * kMs) < 0.01f * level) ++silentFor;
  std::printf("a pause fades to -40 dB in %zu ms; a resume is up from -40 dB %zu ms after it\n",
              msToFade(held, level), silentFor);
}

TEST_F(Mixed, ALoopComesInFadedAndAOneShotKeepsItsAttack) {
  for (bool loop : {true, false}) {
    SoundSource source(device);
    source.setClip(crestAtHalfASecond());
    source.setLooping(loop);
    source.play();
    const std::vector<float> start = mix(0.2f);
    const float level = rms(start, start.size() / 2);
    if (loop) {
      EXPECT_LT(rms(start, 0, kMs), 0.01f * level) << "a loop starts at once";
      EXPECT_LE(largestStep(start), largestStep(start, start.size() / 2) * 1.05f) << "a loop steps in";
    } else {
      EXPECT_GT(rms(start, 0, kMs), 0.5f * level) << "a one-shot's attack is softened";
    }
  }
}

// Whatever comes while a sound is held or still fading, it comes back at the
// level it is asked for, and never with a step.
struct WhileHeld {
  const char* name;
  std::function<void(SoundSource&, const std::function<void(float)>&)> steps;
  float level;  // of the sound's own level, once it plays again
};
void PrintTo(const WhileHeld& c, std::ostream* out) { *out << c.name; }

class MixedWhileHeld : public Mixed, public ::testing::WithParamInterface<WhileHeld> {};

TEST_P(MixedWhileHeld, ComesBackAtItsLevelWithNoStep) {
  SoundSource source(device);
  const auto [before, sineStep, level] = playToACrest(source);
  std::vector<float> heard = before;
  GetParam().steps(source, [&](float seconds) {
    const std::vector<float> more = mix(seconds);
    heard.insert(heard.end(), more.begin(), more.end());
  });
  EXPECT_TRUE(source.isPlaying());
  const std::vector<float> after = mix(0.5f);
  heard.insert(heard.end(), after.begin(), after.end());
  EXPECT_LE(largestStep(heard, before.size() - 100), sineStep * 1.05f) << "a step on the way";
  EXPECT_NEAR(rms(after, after.size() / 2), GetParam().level * level, 0.02f * level);
}

const WhileHeld kWhileHeld[] = {
    {"ResumedAtOnce", [](SoundSource& s, auto&) { s.pause(), s.resume(); }, 1.0f},
    {"ResumedWhileFading", [](SoundSource& s, auto& mix) { s.pause(), mix(1.0f / 60.0f), s.resume(); }, 1.0f},
    {"PausedTwice", [](SoundSource& s, auto& mix) { s.pause(), mix(0.1f), s.pause(), mix(0.1f), s.resume(); }, 1.0f},
    {"TurnedDownWhileHeld",
     [](SoundSource& s, auto& mix) { s.pause(), mix(0.1f), s.setVolume(0.5f), mix(0.1f), s.resume(); }, 0.5f},
    {"TurnedDownWhileFading", [](SoundSource& s, auto& mix) { s.pause(), s.setVolume(0.5f), mix(0.1f), s.resume(); },
     0.5f},
    {"StoppedWhileHeldThenPlayed", [](SoundSource& s, auto& mix) { s.pause(), mix(0.1f), s.stop(), s.play(); }, 1.0f},
    {"StoppedWhileFadingThenPlayed", [](SoundSource& s, auto& mix) { s.pause(), s.stop(), mix(0.1f), s.play(); },
     1.0f},
};

INSTANTIATE_TEST_SUITE_P(Sine, MixedWhileHeld, ::testing::ValuesIn(kWhileHeld),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace outrider::testing
