// The engine and the bike's other sounds as the rider hears them, measured
// from the mix: louder and brighter under load than idling or coasting, a
// stop that fades, the crash sound at a crash, a chime heard over the nitro.

#include <gtest/gtest.h>

#include <cstdio>

#include "TrackRun.h"
#include "platform/audio/AudioSource.h"

namespace outrider::testing {
namespace {

// The spectrum's centre in harmonics of the engine's note: pitch alone moves
// the centroid in step with it, so what is left is the tone.
float brightness(const std::vector<float>& heardNow, float pitch) { return spectralCentroid(heardNow) / pitch; }

TEST(EngineSound, RisesUnderThrottleAndFallsBackWhenLetGo) {
  TrackRun run;
  AudioSource& engine = *run.bike->audioSource.get();
  const float idle = engine.volume;
  run.bike->BikeAccelForward(1);
  run.seconds(3.0f);
  const float pulling = engine.volume;
  const float pulledPitch = engine.pitch;
  run.bike->BikeAccelForward(0);
  run.seconds(0.5f);
  const float coasting = engine.volume;
  EXPECT_GT(pulling, idle * 1.6f) << "full throttle sounds like idle";
  EXPECT_LT(coasting, pulling * 0.8f) << "letting go of the throttle is not heard";
  EXPECT_GT(coasting, idle) << "revs still count while coasting";
  EXPECT_GT(pulledPitch, 1.2f);
  EXPECT_LE(pulling, 0.6f + 1e-4f) << "never above the source's own volume";
}

TEST(EngineSound, IsLouderAndBrighterUnderLoadInTheMix) {
  TrackRun run(true);
  AudioSource& engine = *run.bike->audioSource.get();
  // What is heard over s seconds, and the engine's mean pitch meanwhile.
  auto listen = [&](float s, float& meanPitch) {
    heard(*run.audio);
    const int frames = static_cast<int>(s * 60.0f);
    meanPitch = 0.0f;
    for (int i = 0; i < frames; ++i) {
      run.runtime_.frame(1.0f / 60.0f);
      meanPitch += engine.pitch / frames;
    }
    return heard(*run.audio);
  };
  float idlePitch, pullingPitch, coastingPitch;
  const std::vector<float> idling = listen(0.5f, idlePitch);
  run.bike->BikeAccelForward(1);
  run.seconds(2.5f);
  const std::vector<float> pulling = listen(0.5f, pullingPitch);
  run.bike->BikeAccelForward(0);
  run.seconds(0.3f);
  const std::vector<float> coasting = listen(0.3f, coastingPitch);
  const float idleDb = dbfs(idling), pullingDb = dbfs(pulling), coastingDb = dbfs(coasting);
  const float idleBright = brightness(idling, idlePitch), pullingBright = brightness(pulling, pullingPitch),
              coastingBright = brightness(coasting, coastingPitch);
  std::printf("engine: idle %.1f dBFS, full throttle %.1f dBFS, coasting %.1f dBFS; centroid per pitch %.0f / %.0f / %.0f Hz\n",
              idleDb, pullingDb, coastingDb, idleBright, pullingBright, coastingBright);
  EXPECT_GT(pullingDb - idleDb, 6.0f) << "full throttle is hardly louder than idling";
  EXPECT_GT(pullingDb - coastingDb, 2.0f) << "letting go is not heard";
  EXPECT_GT(pullingBright, coastingBright * 1.3f) << "under throttle the engine is no brighter than coasting";
  EXPECT_GT(pullingBright, idleBright * 1.15f) << "under throttle the engine is no brighter than idling";
}

TEST(EngineSound, FadesOutWhenSwitchedOffAtFullRevs) {
  TrackRun run(true);
  run.bike->BikeAccelForward(1);
  run.seconds(2.0f);
  const std::vector<float> before = run.listen(0.2f);
  run.bike->DisableBikeAudio();  // as at game over
  const std::vector<float> after = run.listen(0.1f);
  const size_t ms = kMixRate / 1000;
  EXPECT_GT(rms(after, 0, ms), 0.2f * rms(before)) << "cut off, not faded";
  EXPECT_LT(dbfs(after, 30 * ms), -80.0f) << "still heard 30 ms after";
}

TEST(BikeCrash, IsHeardInTheMix) {
  TrackRun run(true);
  run.bike->audioSource->setEnabled(false);  // the engine off: what is heard is the crash
  run.body->setPosition({0, 0.75f, 850});
  run.body->setVelocity({0, 0, 60});
  run.listen(0.1f);
  std::vector<float> beforeCrash;
  ASSERT_GT(run.until([&] {
    const std::vector<float> frame = heard(*run.audio);
    if (!run.bike->crash) beforeCrash.insert(beforeCrash.end(), frame.begin(), frame.end());
    return run.bike->crash;
  }, 3.0f), 0.0f);
  const std::vector<float> afterCrash = run.listen(0.5f);
  EXPECT_LT(dbfs(beforeCrash), -80.0f);
  EXPECT_GT(dbfs(afterCrash), -30.0f) << "the crash is silent";
}

struct Chime {
  const char* clip;
  float volume;  // as the levels carry it
};
void PrintTo(const Chime& c, std::ostream* out) { *out << c.clip; }

class ChimeOverNitro : public ::testing::TestWithParam<Chime> {};

// Two rides alike but for the chime: their difference is the chime alone,
// and the ride without it is everything it has to be heard through.
TEST_P(ChimeOverNitro, StandsClearOfTheEngineAndTheFiringNitro) {
  TrackRun with(true), without(true);
  for (TrackRun* run : {&with, &without}) {
    run->bike->BikeAccelForward(1);
    run->seconds(4.0f);
    run->bike->BikeShift(true);
    run->seconds(0.3f);
    ASSERT_TRUE(run->bike->bikeSounds.nitro->isPlaying()) << "the nitro fires";
    heard(*run->audio);
  }
  auto& chime = with.runtime_.createObject("Chime").addComponent<AudioSource>();
  chime.clip = GetParam().clip;
  chime.volume = GetParam().volume;
  chime.play();
  const std::vector<float> mixed = with.listen(0.3f), ride = without.listen(0.3f);
  ASSERT_EQ(mixed.size(), ride.size());
  std::vector<float> chimeAlone(mixed.size());
  for (size_t i = 0; i < mixed.size(); ++i) chimeAlone[i] = mixed[i] - ride[i];
  // Over everything, and where a chime lives and the ear listens hardest (above 1 kHz).
  const float margin = decibels(rms(chimeAlone) / rms(ride));
  const float highMargin =
      10.0f * std::log10(static_cast<float>(bandEnergy(chimeAlone, 1000.0f, 16000.0f) / bandEnergy(ride, 1000.0f, 16000.0f)));
  std::printf("%s over the engine and nitro (%.1f dBFS): %+.1f dB, above 1 kHz %+.1f dB\n", GetParam().clip, dbfs(ride),
              margin, highMargin);
  EXPECT_GT(margin, 0.0f) << "the chime is quieter than the ride";
  EXPECT_GT(highMargin, 6.0f) << "the chime drowns in the nitro";
}

INSTANTIATE_TEST_SUITE_P(Pickups, ChimeOverNitro,
                         ::testing::Values(Chime{"pointRing", 0.8f}, Chime{"energyPickUp", 0.8f}),
                         [](const auto& info) { return std::string(info.param.clip); });

}  // namespace
}  // namespace outrider::testing
