// Sources on a real OpenAL Soft device (the null backend, as CTest sets it)
// and on the silent stand-in: both must report the same states.

#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/synth/Oscillators.h"

namespace outrider {
namespace {

ClipHandle beep(float seconds, const char* name = "beep") {
  return synth::toClip(synth::tone(synth::Waveform::Sine, 440.0f, seconds), name);
}

AudioDevice::Options deviceOptions(bool silent) {
  // Without a sound card OpenAL Soft only opens its null backend when asked.
  setenv("ALSOFT_DRIVERS", "null", 0);
  AudioDevice::Options options;
  options.silent = silent;
  return options;
}

class SourceStates : public ::testing::TestWithParam<bool> {
 protected:
  AudioDevice device{deviceOptions(GetParam())};
};

TEST_P(SourceStates, PlayStopAndRestart) {
  ASSERT_EQ(device.silent(), GetParam()) << "the null backend should open: " << device.deviceName();
  SoundSource source(device);
  EXPECT_EQ(source.voiced(), !GetParam());
  EXPECT_FALSE(source.isPlaying());

  source.play();  // no clip yet
  EXPECT_FALSE(source.isPlaying());

  source.setClip(beep(5.0f));
  source.play();
  EXPECT_TRUE(source.isPlaying());
  source.stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.playbackTime(), 0.0f);

  source.play();
  source.play();  // a second play restarts, it does not stop
  EXPECT_TRUE(source.isPlaying());

  source.setClip(beep(5.0f, "other"));  // a new clip stops the old one
  EXPECT_FALSE(source.isPlaying());
}

TEST_P(SourceStates, APauseHoldsThePlaceAndResumeCarriesOn) {
  SoundSource source(device);
  source.pause();  // nothing playing: nothing to hold
  EXPECT_FALSE(source.isPaused());

  source.setClip(beep(5.0f));
  source.play();
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  device.advance(0.06f);
  source.pause();
  EXPECT_TRUE(source.isPaused());
  EXPECT_FALSE(source.isPlaying());
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  device.advance(0.06f);  // a voice is turned down before it holds
  EXPECT_TRUE(source.isPaused());
  const float heldAt = source.playbackTime();

  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  device.advance(0.06f);  // time passes; a held sound does not move
  EXPECT_FLOAT_EQ(source.playbackTime(), heldAt);

  source.resume();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FALSE(source.isPaused());
  EXPECT_GE(source.playbackTime(), heldAt) << "carries on, not from the start";

  source.pause();
  source.play();  // play starts over, out of the pause
  EXPECT_TRUE(source.isPlaying());
  EXPECT_LT(source.playbackTime(), heldAt + 0.001f);
  source.pause();
  source.stop();  // stop ends the pause: nothing to resume
  source.resume();
  EXPECT_FALSE(source.isPlaying());
}

TEST_P(SourceStates, SettingsAreKeptAsTheGameReadsThemBack) {
  SoundSource source(device);
  struct Case {
    float set, expected;
  };
  for (Case c : {Case{0.5f, 0.5f}, Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}}) {
    source.setVolume(c.set);
    EXPECT_FLOAT_EQ(source.volume(), c.expected) << c.set;
  }
  for (float pitch : {1.0f, 2.0f, 10.0f, 0.8f}) {
    source.setPitch(pitch);
    EXPECT_FLOAT_EQ(source.pitch(), pitch);
  }
  source.setDistances(8.0f, 2.0f);  // a maximum below the reference is lifted to it
  EXPECT_FLOAT_EQ(source.referenceDistance(), 8.0f);
  EXPECT_FLOAT_EQ(source.maxDistance(), 8.0f);
}

TEST_P(SourceStates, AClipWithNoSamplesNeverPlays) {
  SoundSource source(device);
  source.setClip(std::make_shared<const SoundClip>("empty", 44100, 1, std::vector<std::int16_t>{}));
  source.play();
  EXPECT_FALSE(source.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(DeviceAndSilent, SourceStates, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Silent" : "Device"; });

class DeviceSource : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(device.silent());
    source.setClip(beep(2.0f));
  }
  float alFloat(ALenum what) {
    ALfloat value = -1.0f;
    alGetSourcef(source.nativeVoice(), what, &value);
    return value;
  }
  AudioDevice device{deviceOptions(false)};
  SoundSource source{device};
};

TEST_F(DeviceSource, PitchVolumeAndLoopReachOpenAl) {
  source.setPitch(2.5f);
  source.setVolume(0.25f);
  source.setLooping(true);
  source.play();
  EXPECT_FLOAT_EQ(alFloat(AL_PITCH), 2.5f);
  EXPECT_FLOAT_EQ(alFloat(AL_GAIN), 0.0f) << "a loop comes in muted";
  device.advance(0.05f);
  EXPECT_FLOAT_EQ(alFloat(AL_GAIN), 0.25f);
  ALint looping = 0;
  alGetSourcei(source.nativeVoice(), AL_LOOPING, &looping);
  EXPECT_EQ(looping, AL_TRUE);
  source.setPitch(-1.0f);  // OpenAL refuses negative pitch: it holds still instead
  EXPECT_FLOAT_EQ(alFloat(AL_PITCH), 0.0f);
  source.setOutputGain(0.5f);
  EXPECT_FLOAT_EQ(alFloat(AL_GAIN), 0.125f);
  source.setTone(0.0f);  // the speakers' device takes the filter as the capturing one does
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(DeviceSource, PositionIsInWorldAxesForSpatialSourcesOnly) {
  source.setPosition({1.0f, 2.0f, 3.0f});  // ignored while flat
  ALfloat x, y, z;
  ALint relative = 0;
  alGetSource3f(source.nativeVoice(), AL_POSITION, &x, &y, &z);
  alGetSourcei(source.nativeVoice(), AL_SOURCE_RELATIVE, &relative);
  EXPECT_EQ(relative, AL_TRUE);
  EXPECT_EQ(glm::vec3(x, y, z), glm::vec3(0.0f));

  source.setSpatial(true);
  alGetSource3f(source.nativeVoice(), AL_POSITION, &x, &y, &z);
  alGetSourcei(source.nativeVoice(), AL_SOURCE_RELATIVE, &relative);
  EXPECT_EQ(relative, AL_FALSE);
  // OpenAL's forward is -z; ours is +z.
  EXPECT_EQ(glm::vec3(x, y, z), glm::vec3(1.0f, 2.0f, -3.0f));

  source.setPosition({-4.0f, 0.0f, 10.0f});
  alGetSource3f(source.nativeVoice(), AL_POSITION, &x, &y, &z);
  EXPECT_EQ(glm::vec3(x, y, z), glm::vec3(-4.0f, 0.0f, -10.0f));
}

TEST_F(DeviceSource, ListenerFacesWorldForward) {
  device.setListener({{5.0f, 1.0f, 2.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}});
  ALfloat position[3], orientation[6];
  alGetListenerfv(AL_POSITION, position);
  alGetListenerfv(AL_ORIENTATION, orientation);
  EXPECT_EQ(glm::vec3(position[0], position[1], position[2]), glm::vec3(5.0f, 1.0f, -2.0f));
  EXPECT_EQ(glm::vec3(orientation[0], orientation[1], orientation[2]), glm::vec3(0.0f, 0.0f, -1.0f));
  EXPECT_EQ(glm::vec3(orientation[3], orientation[4], orientation[5]), glm::vec3(0.0f, 1.0f, 0.0f));
}

TEST_F(DeviceSource, AShortClipStopsByItself) {
  source.setClip(beep(0.02f));
  source.play();
  // The null backend mixes in real time; allow a slow machine plenty.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (source.isPlaying() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(DeviceSource, SourcesMayOutliveTheirDevice) {
  auto other = std::make_unique<AudioDevice>(deviceOptions(false));
  auto orphan = std::make_unique<SoundSource>(*other);
  orphan->setClip(beep(1.0f));
  orphan->play();
  other.reset();
  EXPECT_TRUE(orphan->isPlaying());
  orphan.reset();  // frees its voice on the context it kept alive
  source.play();
  EXPECT_TRUE(source.isPlaying());
}

TEST(SilentSource, PlaysOnTheDeviceClock) {
  AudioDevice device(deviceOptions(true));
  SoundSource source(device);
  source.setClip(beep(1.0f));

  source.play();
  device.advance(0.6f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.playbackTime(), 0.6f, 1e-4f);
  device.advance(0.6f);
  EXPECT_FALSE(source.isPlaying()) << "a one-second clip is over after 1.2 s";

  source.setPitch(2.0f);  // twice as fast: over in half the time
  source.play();
  device.advance(0.45f);
  EXPECT_TRUE(source.isPlaying());
  device.advance(0.1f);
  EXPECT_FALSE(source.isPlaying());

  source.setPitch(1.0f);
  source.setLooping(true);
  source.play();
  device.advance(2.25f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.playbackTime(), 0.25f, 1e-3f);
}

TEST(SilentSource, ManySourcesAllKeepTheirState) {
  AudioDevice device(deviceOptions(true));
  std::vector<std::unique_ptr<SoundSource>> sources;
  for (int i = 0; i < 300; ++i) sources.push_back(std::make_unique<SoundSource>(device));
  EXPECT_EQ(device.sourceCount(), 300);
  sources[299]->setClip(beep(0.5f));
  sources[299]->play();
  EXPECT_TRUE(sources[299]->isPlaying());
  sources.erase(sources.begin());
  EXPECT_EQ(device.sourceCount(), 299);
}

TEST(DeviceVoices, SourcesBeyondTheDevicesVoicesPlaySilentlyWithOneReport) {
  int reports = 0;
  AudioDevice::Options options = deviceOptions(false);
  options.log = [&](const std::string&) { ++reports; };
  AudioDevice device(options);
  ASSERT_FALSE(device.silent());
  std::vector<std::unique_ptr<SoundSource>> sources;
  for (int i = 0; i < 300; ++i) sources.push_back(std::make_unique<SoundSource>(device));
  EXPECT_TRUE(sources.front()->voiced());
  EXPECT_FALSE(sources.back()->voiced());
  EXPECT_EQ(reports, 1);
  // The silent one still behaves.
  sources.back()->setClip(beep(0.5f));
  sources.back()->play();
  EXPECT_TRUE(sources.back()->isPlaying());
  device.advance(1.0f);
  EXPECT_FALSE(sources.back()->isPlaying());
}

// OpenAL Soft reads its driver list once per process, so the no-device case
// runs in a fresh process of its own.
TEST(NoSoundCard, FallsBackToSilentWithOneClearLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        std::vector<std::string> lines;
        AudioDevice::Options options;
        options.log = [&](const std::string& line) { lines.push_back(line); };
        AudioDevice device(options);
        SoundSource source(device);
        source.setClip(beep(0.1f));
        source.play();
        const bool ok = device.silent() && lines.size() == 1 && source.isPlaying();
        if (ok) fprintf(stderr, "%s\n", lines[0].c_str());
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "audio: no sound device could be opened; the game runs silent");
}

TEST(SourceFade, AStopWhilePlayingTurnsTheOldVoiceDownAndEndsItAMomentLater) {
  AudioDevice device{deviceOptions(false)};
  ASSERT_FALSE(device.silent());
  SoundSource source(device);
  source.setClip(beep(5.0f));
  source.setLooping(true);
  source.setVolume(0.8f);
  source.play();
  const ALuint playing = source.nativeVoice();
  source.stop();
  // The source itself is stopped at once, with its settings on the voice it carries on with.
  EXPECT_FALSE(source.isPlaying());
  ASSERT_NE(source.nativeVoice(), playing);
  ALfloat gain = 0.0f;
  alGetSourcef(source.nativeVoice(), AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.8f);
  // The old voice runs on, turned down, for the length of the ramp.
  ASSERT_TRUE(alIsSource(playing));
  alGetSourcef(playing, AL_GAIN, &gain);
  EXPECT_EQ(gain, 0.0f);
  device.advance(0.01f);
  EXPECT_TRUE(alIsSource(playing));
  device.advance(0.05f);
  EXPECT_FALSE(alIsSource(playing));
  // And it plays again from the start.
  source.play();
  EXPECT_TRUE(source.isPlaying());
}

}  // namespace
}  // namespace outrider
