// What the mix itself does with a source's settings, heard through a
// capturing device: tone, the output gain on top of the volume, and a stop
// that fades instead of cutting the wave.

#include <gtest/gtest.h>

#include <cstdio>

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
  size_t fadedAt = 0;
  while (fadedAt * ms < after.size() && rms(after, fadedAt * ms, (fadedAt + 1) * ms) > 0.01f * rms(before)) ++fadedAt;
  std::printf("a stop fades to -40 dB in %zu ms\n", fadedAt);
}

}  // namespace
}  // namespace outrider::testing
