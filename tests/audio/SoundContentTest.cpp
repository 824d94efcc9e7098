// Every clip the game names is made, fits its use, and loops cleanly where
// it loops. Set OUTRIDER_WRITE_CLIPS=DIR to also get each clip as a WAV file
// to listen to.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "audio/ClipNames.h"
#include "platform/audio/ClipLibrary.h"

namespace outrider {
namespace {

// Writes a 44-byte header and then the 16-bit samples. One second of mono at 44100 has 88200 data
// bytes, a RIFF size of 88236 (the file less its first 8 bytes) and 88200 bytes per second.
// Numbers go out in the byte order of the machine, and WAV wants little-endian.
void writeWav(const std::filesystem::path& path, const SoundClip& clip) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<std::uint32_t>(clip.samples().size() * 2);
  const auto channels = static_cast<std::uint16_t>(clip.channels());
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(channels), u32(rate),
      u32(rate * channels * 2), u16(static_cast<std::uint16_t>(channels * 2)), u16(16), out.write("data", 4), u32(bytes);
  out.write(reinterpret_cast<const char*>(clip.samples().data()), bytes);
}

// One channel of a clip as floats.
std::vector<float> channel(const SoundClip& clip, int which) {
  std::vector<float> out;
  // Samples of the channels alternate, so channel 1 of a stereo clip is at 1, 3, 5 and so on.
  for (size_t i = static_cast<size_t>(which); i < clip.samples().size(); i += static_cast<size_t>(clip.channels()))
    out.push_back(clip.samples()[i] / 32767.0f);
  return out;
}

// Root mean square over the half-open range [from, to), which must lie inside `s`; an empty range
// gives 0. The values 0.5 and -0.5 give 0.5.
float rmsOf(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return to > from ? static_cast<float>(std::sqrt(sum / double(to - from))) : 0.0f;
}

// Picks the checks a clip gets: OneShot is tested for its start and end, Loop and Music for the
// join and steadiness, and Music also for two differing channels.
enum class Use { OneShot, Loop, Music };
struct Expected {
  const char* name;
  Use use;
  float minSeconds, maxSeconds;
};
// GoogleTest finds this by argument lookup and shows the clip name instead of the raw bytes of the
// struct.
void PrintTo(const Expected& clip, std::ostream* out) { *out << clip.name; }

// Each row becomes a test named after its clip, so names must be unique and made of letters,
// digits and underscores.
const Expected kClips[] = {
    {clips::engine, Use::Loop, 0.5f, 4.0f},          {clips::nitro, Use::Loop, 0.5f, 4.0f},
    {clips::gunShot, Use::OneShot, 0.1f, 0.4f},      {clips::weapon3Shot, Use::OneShot, 0.2f, 0.8f},
    {clips::missileLaunch, Use::OneShot, 0.3f, 1.5f}, {clips::explosion1, Use::OneShot, 0.8f, 3.0f},
    {clips::explosion2, Use::OneShot, 0.8f, 3.0f},   {clips::explosion3, Use::OneShot, 0.8f, 3.0f},
    {clips::energyPickUp, Use::OneShot, 0.3f, 1.5f}, {clips::pointRing, Use::OneShot, 0.2f, 1.0f},
    {clips::damageHit1, Use::OneShot, 0.1f, 0.8f},   {clips::damageHit2, Use::OneShot, 0.1f, 0.8f},
    {clips::enemyShot1, Use::OneShot, 0.1f, 0.8f},   {clips::enemyShot2, Use::OneShot, 0.1f, 0.8f},
    {clips::enemyStrike1, Use::OneShot, 0.1f, 0.8f}, {clips::enemyStrike2, Use::OneShot, 0.1f, 0.8f},
    {clips::enemyDefeat1, Use::OneShot, 0.3f, 2.0f}, {clips::enemyDefeat2, Use::OneShot, 0.3f, 2.0f},
    {clips::enemyDefeat3, Use::OneShot, 0.3f, 2.0f}, {clips::cargoPickUp, Use::OneShot, 0.3f, 1.5f},
    {clips::cargoDelivered, Use::OneShot, 0.5f, 2.5f}, {clips::runOver, Use::OneShot, 0.8f, 2.0f},
    {clips::menuMusic, Use::Music, 25.0f, 60.0f},
    {clips::levelMusic, Use::Music, 25.0f, 60.0f},
    {clips::lightningCrackle, Use::Loop, 0.5f, 4.0f},
};

class SoundContent : public ::testing::TestWithParam<Expected> {};

TEST_P(SoundContent, IsMadeAndFitsItsUse) {
  const Expected& expected = GetParam();
  const auto started = std::chrono::steady_clock::now();
  const ClipHandle clip = ClipLibrary::shared().get(expected.name);
  const double makeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ASSERT_NE(clip, nullptr) << expected.name;
  // The time is only recorded in the test report; no limit is set on it.
  RecordProperty("madeInSeconds", std::to_string(makeSeconds));
  // Comes before the checks on the sound, so a clip that fails them can still be listened to.
  if (const char* dir = std::getenv("OUTRIDER_WRITE_CLIPS")) {
    std::filesystem::create_directories(dir);
    writeWav(std::filesystem::path(dir) / (std::string(expected.name) + ".wav"), *clip);
  }

  EXPECT_EQ(clip->channels(), expected.use == Use::Music ? 2 : 1) << "effects are mono so they can be placed";
  EXPECT_GE(clip->seconds(), expected.minSeconds);
  EXPECT_LE(clip->seconds(), expected.maxSeconds);

  for (int c = 0; c < clip->channels(); ++c) {
    const std::vector<float> s = channel(*clip, c);
    const size_t n = s.size();
    const float loudest = std::abs(*std::max_element(s.begin(), s.end(), [](float a, float b) {
      return std::abs(a) < std::abs(b);
    }));
    EXPECT_GT(loudest, 0.5f) << "made at a useful level";
    EXPECT_LT(loudest, 0.99f) << "with headroom, not clipped";
    EXPECT_GT(rmsOf(s, 0, n), 0.02f);
    const size_t ms10 = static_cast<size_t>(clip->sampleRate() / 100);
    if (expected.use == Use::OneShot) {
      EXPECT_LT(std::abs(s.back()), 0.01f) << "ends in silence, without a click";
      // The window is the first 80 ms, 3528 samples at 44100, which fits in the shortest length
      // the table allows, 0.1 s.
      EXPECT_GT(rmsOf(s, 0, 8 * ms10), 0.1f * loudest) << "speaks at once: it is played on the moment";
    } else {
      // The join: no jump bigger than the sound's own steps.
      std::vector<float> steps;
      for (size_t i = 1; i < n; ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
      // Puts the 99.9th percentile step in its sorted place without a full sort. Of 44099 steps it
      // is index 44054, leaving 44 larger ones, so a few sharp jumps inside the sound do not
      // loosen the limit for the join.
      std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000), steps.end());
      const float bigStep = steps[steps.size() * 999 / 1000];
      EXPECT_LE(std::abs(s.front() - s.back()), bigStep + 1e-3f) << "the loop closes without a click";
      // Steady: no stretch of the loop falls silent.
      for (size_t at = 0; at + 20 * ms10 <= n; at += 20 * ms10)
        EXPECT_GT(rmsOf(s, at, at + 20 * ms10), 0.01f) << "at " << at / double(clip->sampleRate()) << " s";
    }
  }
  if (expected.use == Use::Music) {
    const auto left = channel(*clip, 0), right = channel(*clip, 1);
    EXPECT_NE(left, right) << "real stereo";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryClip, SoundContent, ::testing::ValuesIn(kClips),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
// Compares loudness as a ratio in decibels: 6 dB is about a factor of two. A nitro with an RMS of
// 0.2 counts as 0.1 at half volume, so the chime needs roughly 0.2.
TEST(SoundMix, APickupChimeStandsOutOverAFiringNitro) {
  // The nitro plays at half volume while it fires (its rule); the chime at full.
  const std::vector<float> nitro = channel(*ClipLibrary::shared().get(clips::nitro), 0);
  const std::vector<float> chime = channel(*ClipLibrary::shared().get(clips::pointRing), 0);
  const float nitroLevel = 0.5f * rmsOf(nitro, 0, nitro.size());
  // 13230 samples, which is 0.3 s at a rate of 44100; the minimum keeps the range inside a shorter
  // chime. Measuring only the start keeps a fading tail from pulling the average down.
  const size_t ring = std::min<size_t>(chime.size(), 44100 * 3 / 10);  // its first 0.3 s
  const float chimeLevel = rmsOf(chime, 0, ring);
  EXPECT_GT(20.0f * std::log10(chimeLevel / nitroLevel), 6.0f) << "the chime drowns in the nitro";
}

}  // namespace outrider
