// The synthesiser's building blocks, checked by measuring what they make.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <stdexcept>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Synth.h"

namespace outrider::synth {
namespace {

// Frequency from rising zero crossings over the middle of the signal.
float measuredFrequency(const Signal& s, float from, float to) {
  // Each rising crossing counts as one period, so the answer moves in steps of 1 / (to - from).
  // Over 0.1 s to 0.9 s one crossing more or less shifts it by 1.25 Hz, but over a 0.05 s window
  // by 20 Hz, so the tolerance must grow as the window shrinks.
  const std::size_t a = s.indexAt(from), b = s.indexAt(to);
  int crossings = 0;
  for (std::size_t i = a + 1; i < b; ++i)
    if (s.samples[i - 1] < 0.0f && s.samples[i] >= 0.0f) ++crossings;
  return static_cast<float>(crossings) / (to - from);
}

// The signal is taken by value because filter works in place. The caller keeps its unfiltered copy
// and can divide by that one's rms to get the share that passed.
float rmsOf(Signal s, FilterKind kind, float cutoff) {
  filter(s, kind, cutoff);
  return rms(s);
}

TEST(Oscillators, TonesSoundAtTheirFrequency) {
  for (Waveform w : {Waveform::Sine, Waveform::Triangle, Waveform::Saw, Waveform::Square}) {
    const Signal s = tone(w, 440.0f, 1.0f);
    EXPECT_EQ(s.size(), 44100u);
    EXPECT_NEAR(measuredFrequency(s, 0.1f, 0.9f), 440.0f, 3.0f) << static_cast<int>(w);
    EXPECT_LE(peak(s), 1.15f) << "band limiting must not overshoot much";
  }
  EXPECT_NEAR(noteFrequency(69), 440.0f, 1e-3f);
  // Twelve notes down halves the frequency. Note 60 is nine below 69, so 440 * 2^(-9/12) gives
  // 261.63 Hz.
  EXPECT_NEAR(noteFrequency(57), 220.0f, 1e-3f);
  EXPECT_NEAR(noteFrequency(60), 261.63f, 0.01f);
}

TEST(Oscillators, GlideEndsAtItsTargetAndHolds) {
  const Signal s = tone(Waveform::Sine, glide(200.0f, 800.0f, 0.5f), 1.5f);
  // By 0.05 s the glide has climbed from 200 to about 230 Hz, so the window averages near 215 Hz.
  // One crossing is worth 20 Hz here, hence the wide tolerance.
  EXPECT_NEAR(measuredFrequency(s, 0.0f, 0.05f), 210.0f, 25.0f);
  EXPECT_NEAR(measuredFrequency(s, 0.6f, 1.5f), 800.0f, 3.0f);
  // Half way through in time is half way in pitch: the geometric mean.
  EXPECT_NEAR(glide(200.0f, 800.0f, 0.5f)(0.25f), 400.0f, 0.5f);
  // A ramp moves evenly in hertz, so half way is the plain mean, (200 + 800) / 2 = 500, where the
  // glide gives sqrt(200 * 800) = 400.
  EXPECT_NEAR(ramp(200.0f, 800.0f, 0.5f)(0.25f), 500.0f, 0.5f);
}

TEST(Oscillators, SawHasMuchLessAliasingThanANaiveOne) {
  // A 3 kHz saw at 44.1 kHz: its 15th harmonic (45 kHz) folds down to 900 Hz
  // in a naive saw, where a clean one has nothing.
  auto strengthAt = [](const Signal& s, float frequency) {
    // Correlating with both a cosine and a sine finds the strength of one frequency whatever its
    // phase. With one of them alone, a wave a quarter period off would read as nothing.
    double re = 0, im = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double w = 2.0 * 3.14159265358979 * frequency * static_cast<double>(i) / 44100.0;
      re += s.samples[i] * std::cos(w);
      im += s.samples[i] * std::sin(w);
    }
    return std::sqrt(re * re + im * im) / static_cast<double>(s.size());
  };
  const float f = 3000.0f;
  const Signal s = tone(Waveform::Saw, f, 0.5f);
  Signal naive(0.5f);
  for (std::size_t i = 0; i < naive.size(); ++i) {
    const float phase = std::fmod(static_cast<float>(i) * f / 44100.0f, 1.0f);
    // Phase 0 to 1 becomes -1 to 1 with a hard jump at each wrap, and that jump carries the
    // harmonics above half the sample rate that fold back.
    naive.samples[i] = 2.0f * phase - 1.0f;
  }
  // The fundamentals must match within a tenth first. Otherwise a saw that was merely quieter
  // would pass the alias check below.
  EXPECT_NEAR(strengthAt(s, f), strengthAt(naive, f), 0.1 * strengthAt(naive, f));
  // The 14th harmonic, 42 kHz, folds to 44.1 - 42 = 2.1 kHz, just as the 15th folds to 900 Hz.
  // Neither is a multiple of 3 kHz, so a true harmonic cannot hide them.
  for (float alias : {900.0f, 2100.0f})
    EXPECT_LT(strengthAt(s, alias), 0.3 * strengthAt(naive, alias)) << alias;
}

TEST(Noise, RepeatableByColourAndSeed) {
  // Equal seeds must give identical samples, not just similar noise; a different seed must change
  // them.
  const Signal a = noise(0.5f, 7u), b = noise(0.5f, 7u), c = noise(0.5f, 8u);
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_NE(a.samples, c.samples);
  for (NoiseColour colour : {NoiseColour::White, NoiseColour::Pink, NoiseColour::Brown}) {
    const Signal n = noise(1.0f, 3u, colour);
    EXPECT_LE(peak(n), 1.0f);
    EXPECT_GT(rms(n), 0.05f);
    // The mean shows a constant offset, which peak and rms would not tell apart from sound.
    // Positive and negative samples have to nearly cancel.
    double mean = 0;
    for (float x : n.samples) mean += x;
    EXPECT_NEAR(mean / static_cast<double>(n.size()), 0.0, 0.1) << static_cast<int>(colour);
  }
  // Darker colours carry less of their energy in the highs.
  auto highShare = [](NoiseColour colour) {
    const Signal n = noise(1.0f, 3u, colour);
    // Dividing by the colour's own rms takes its overall loudness out, so only the balance between
    // lows and highs is compared.
    return rmsOf(n, FilterKind::HighPass, 4000.0f) / rms(n);
  };
  EXPECT_GT(highShare(NoiseColour::White), highShare(NoiseColour::Pink));
  EXPECT_GT(highShare(NoiseColour::Pink), highShare(NoiseColour::Brown));
}

TEST(Filters, PassAndStopTheRightBands) {
  // The two tones lie far to either side of the 1000 Hz cutoff, a factor of 5 below and 8 above,
  // so the result does not hang on the exact slope at the cutoff.
  const Signal low = tone(Waveform::Sine, 200.0f, 0.5f);
  const Signal high = tone(Waveform::Sine, 8000.0f, 0.5f);
  struct Case {
    FilterKind kind;
    float cutoff;
    bool lowPasses, highPasses;
  };
  for (Case c : {Case{FilterKind::LowPass, 1000.0f, true, false}, Case{FilterKind::HighPass, 1000.0f, false, true},
                 Case{FilterKind::BandPass, 200.0f, true, false}, Case{FilterKind::BandPass, 8000.0f, false, true}}) {
    const float lowShare = rmsOf(low, c.kind, c.cutoff) / rms(low);
    const float highShare = rmsOf(high, c.kind, c.cutoff) / rms(high);
    EXPECT_EQ(lowShare > 0.7f, c.lowPasses) << static_cast<int>(c.kind) << " at " << c.cutoff << ": " << lowShare;
    EXPECT_EQ(highShare > 0.7f, c.highPasses) << static_cast<int>(c.kind) << " at " << c.cutoff << ": " << highShare;
    // The checks above only put the stopped tone at or below 0.7. This one demands a clear gap:
    // the stopped tone under 0.2 while the other stays over 0.7.
    EXPECT_TRUE(lowShare < 0.2f || highShare < 0.2f) << "one of them must be stopped";
  }
}

TEST(Filters, ASweptCutoffOpensOverTime) {
  Signal s = noise(1.0f, 5u);
  // Here the cutoff is a function of time. It passes about 440 Hz at 0.2 s and 4570 Hz at 0.8 s,
  // so the last fifth lets through far more of the noise than the first.
  filter(s, FilterKind::LowPass, glide(200.0f, 10000.0f, 1.0f));
  // Both pieces are copied after the filter has run over the whole signal. Filtering them
  // separately would start the sweep afresh in each.
  Signal start = s, end = s;
  start.samples.resize(s.indexAt(0.2f));
  end.samples.erase(end.samples.begin(), end.samples.begin() + static_cast<long>(s.indexAt(0.8f)));
  EXPECT_GT(rms(end), 2.0f * rms(start));
}

TEST(Envelopes, ShapeTheLoudness) {
  // The input is all ones, so a sample read after shaping is the envelope's gain at that moment.
  auto level = [](const Signal& s, float at) { return s.samples[s.indexAt(at)]; };
  Signal ones(2.0f);
  std::fill(ones.samples.begin(), ones.samples.end(), 1.0f);

  Signal adsr = ones;
  // Attack 0.1 s, decay 0.2 s, sustain level 0.5, release 0.4 s, held for 1 s. The decay runs from
  // 0.1 to 0.3 s and the release from 1.0 to 1.4 s, so at 1.2 s half of 0.5 is left and at 1.5 s
  // exactly nothing.
  applyAdsr(adsr, {0.1f, 0.2f, 0.5f, 0.4f}, 1.0f);
  EXPECT_NEAR(level(adsr, 0.05f), 0.5f, 0.01f);   // half way up the attack
  EXPECT_NEAR(level(adsr, 0.1f), 1.0f, 0.01f);    // the top
  EXPECT_NEAR(level(adsr, 0.2f), 0.75f, 0.01f);   // half way down the decay
  EXPECT_NEAR(level(adsr, 0.8f), 0.5f, 0.01f);    // sustained
  EXPECT_NEAR(level(adsr, 1.2f), 0.25f, 0.01f);   // half way through the release
  EXPECT_EQ(level(adsr, 1.5f), 0.0f);

  Signal decay = ones;
  // The 0.25 is a half-life: each further quarter second halves the level, 0.5 and then 0.25.
  applyDecay(decay, 0.25f, 0.0f);
  EXPECT_NEAR(level(decay, 0.25f), 0.5f, 0.01f);
  EXPECT_NEAR(level(decay, 0.5f), 0.25f, 0.01f);

  Signal points = ones;
  // Points are joined by straight lines, and the first and last values hold outside them. At 1.25
  // s the level is half way from 1.0 to 0.2, which is 0.6.
  applyEnvelope(points, {{0.5f, 0.0f}, {1.0f, 1.0f}, {1.5f, 0.2f}});
  EXPECT_EQ(level(points, 0.2f), 0.0f);
  EXPECT_NEAR(level(points, 0.75f), 0.5f, 0.01f);
  EXPECT_NEAR(level(points, 1.25f), 0.6f, 0.01f);
  EXPECT_NEAR(level(points, 1.9f), 0.2f, 0.01f);
}

TEST(Mixing, MixesAtAnOffsetAndWrapsLoops) {
  // At 1000 samples a second an index is simply a time in milliseconds.
  Signal base(1.0f, 1000);
  Signal blip(0.3f, 1000);
  std::fill(blip.samples.begin(), blip.samples.end(), 0.5f);

  Signal grown = base;
  // The blip's 300 samples start at 900 and end at 1200, so the base has to grow from 1000. The
  // gain of 2 turns 0.5 into 1.0.
  mixInto(grown, blip, 2.0f, 0.9f);
  EXPECT_EQ(grown.size(), 1200u);
  EXPECT_EQ(grown.samples[899], 0.0f);
  EXPECT_EQ(grown.samples[900], 1.0f);

  Signal wrapped = base;
  // The length stays fixed here: samples 900 to 999 take the first 100 of the blip and 0 to 199
  // the remaining 200, leaving 200 untouched.
  mixWrapped(wrapped, blip, 1.0f, 0.9f);
  EXPECT_EQ(wrapped.size(), 1000u);
  EXPECT_EQ(wrapped.samples[950], 0.5f);
  EXPECT_EQ(wrapped.samples[150], 0.5f);  // the part past the end came in at the start
  EXPECT_EQ(wrapped.samples[200], 0.0f);

  // Signals at different sample rates cannot be added sample by sample, so mixing them is refused,
  // not resampled.
  Signal other(0.1f, 2000);
  EXPECT_THROW(mixInto(base, other), std::invalid_argument);

  StereoSignal stereo(0.1f, 1000);
  // A pan of -1 puts everything on the left. The blip is longer than the 0.1 s pair, and both
  // sides must still end up equally long.
  mixInto(stereo, blip, 1.0f, -1.0f);
  EXPECT_NEAR(stereo.left.samples[10], 0.5f, 1e-6f);
  EXPECT_NEAR(stereo.right.samples[10], 0.0f, 1e-6f);
  EXPECT_EQ(stereo.left.size(), stereo.right.size());
}

TEST(Mixing, MakeLoopJoinsTheEndToTheStart) {
  // 440 Hz does not fit a whole number of periods into 1 s at 44.1 kHz: the
  // raw buffer would click where it wraps.
  Signal s = tone(Waveform::Sine, 440.3f, 1.0f);
  // This has to be read before makeLoop, which changes the signal in place.
  const float rawJump = std::abs(s.samples.back() - s.samples.front());
  makeLoop(s, 0.05f);
  // The 0.05 s used for the join is taken off the length, so a caller gets a shorter loop than the
  // signal it passed in.
  EXPECT_EQ(s.size(), 44100u - s.indexAt(0.05f));
  // A sine changes by at most 2 * pi * frequency / rate per sample, about 0.063 here. A wrap under
  // 1.5 times that is no bigger than the tone's ordinary movement.
  const float step = 2.0f * 3.1416f * 440.3f / 44100.0f;  // the largest sample-to-sample change of the tone
  EXPECT_LT(std::abs(s.samples.back() - s.samples.front()), 1.5f * step);
  EXPECT_GT(rawJump, 0.0f);
}

TEST(Mixing, ClipsComeOutInterleavedAndClipped) {
  StereoSignal stereo(0.001f, 1000);
  stereo.left.samples = {0.5f, 2.0f};
  stereo.right.samples = {-0.5f, -2.0f};
  const ClipHandle clip = toClip(stereo, "pair");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frames(), 2u);
  // Frames come out left then right. 0.5 * 32767 = 16383.5 rounds away from zero to 16384, and 2.0
  // is held to full scale; the negative end stops at -32767, not -32768.
  EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{16384, -16384, 32767, -32767}));
  EXPECT_FLOAT_EQ(clip->seconds(), 0.002f);
  // Three samples do not divide into stereo frames. A rate of zero and a third channel are refused
  // as well.
  EXPECT_THROW(SoundClip("bad", 44100, 2, {1, 2, 3}), std::invalid_argument);
  EXPECT_THROW(SoundClip("bad", 0, 1, {}), std::invalid_argument);
  EXPECT_THROW(SoundClip("bad", 44100, 3, {}), std::invalid_argument);
}

TEST(Effects, EchoRepeatsAndReverbRingsOn) {
  Signal click(0.01f, 1000);
  click.samples[0] = 1.0f;
  echo(click, 0.1f, 0.5f, 1.0f, 0.5f);
  // The click is 10 samples long and grows by 500 to make room for its repeats, which come every
  // 100 samples at half the strength of the one before.
  EXPECT_EQ(click.size(), 510u);
  EXPECT_FLOAT_EQ(click.samples[100], 1.0f);
  EXPECT_FLOAT_EQ(click.samples[200], 0.5f);
  EXPECT_FLOAT_EQ(click.samples[300], 0.25f);

  Signal hit = tone(Waveform::Sine, 300.0f, 0.1f);
  reverb(hit, 0.8f, 0.3f, 0.5f, 0, 1.0f);
  Signal tail = hit;
  // The dry note ends at 0.1 s, so whatever is left from 0.4 s on can only be the reverb.
  tail.samples.erase(tail.samples.begin(), tail.samples.begin() + static_cast<long>(hit.indexAt(0.4f)));
  EXPECT_GT(rms(tail), 0.001f);
  EXPECT_LT(peak(hit), 2.0f);
}

TEST(Arrangements, LoopWithoutASeam) {
  // Eight beats at half a second each. The note at beat 7.5 starts at 3.75 s and lasts one beat,
  // so it crosses the end and is still held 0.25 s into the start.
  Arrangement music(120.0f, 8.0f);  // 4 s
  EXPECT_FLOAT_EQ(music.seconds(), 4.0f);
  // One long note near the end: its ring must come round to the start.
  music.addPart(instruments::pad, {Note{7.5f, 1.0f, 60.0f, 1.0f}}, {});
  const StereoSignal loop = music.render(0.8f);
  EXPECT_EQ(loop.left.size(), loop.left.indexAt(4.0f));
  // The render is scaled so that the louder side reaches the asked peak; the quieter one may stay
  // below it.
  EXPECT_NEAR(std::max(peak(loop.left), peak(loop.right)), 0.8f, 1e-4f);
  Signal head = loop.left;
  head.samples.resize(loop.left.indexAt(0.3f));
  EXPECT_GT(rms(head), 0.01f);
  Signal middle = loop.left;
  middle.samples.assign(loop.left.samples.begin() + 2 * 44100, loop.left.samples.begin() + 3 * 44100);
  EXPECT_LT(rms(middle), 0.01f) << "nothing plays between 2 s and 3 s but the room's last echoes";
}

TEST(Arrangements, EveryInstrumentSoundsAndStaysInRange) {
  const std::vector<std::pair<const char*, Instrument>> all = {
      {"pluck", instruments::pluck}, {"pad", instruments::pad},     {"bass", instruments::bass},
      {"bell", instruments::bell},   {"lead", instruments::lead},   {"keys", instruments::keys},
      {"kick", instruments::kick},   {"snare", instruments::snare}, {"hiHat", instruments::hiHat},
      {"tom", instruments::tom},     {"shaker", instruments::shaker}};
  for (const auto& [name, instrument] : all) {
    const Signal note = instrument(noteFrequency(57), 0.5f, 1.0f, kSampleRate);
    // The limit is far below the 0.5 s asked for, leaving room for instruments whose sound is
    // shorter than the note.
    EXPECT_GT(note.seconds(), 0.05f) << name;
    EXPECT_GT(rms(note), 0.01f) << name;
    EXPECT_LT(peak(note), 1.5f) << name;
    EXPECT_LT(std::abs(note.samples.back()), 0.02f) << name << " must end quietly, not with a click";
  }
}

TEST(Clips, LibraryMakesEachClipOnceOnFirstUse) {
  ClipLibrary library;
  int made = 0;
  // The recipe only counts and builds when it is run, so the counter shows that define and made do
  // not run it and that two gets run it once.
  library.define("blip", [&] {
    ++made;
    return toClip(tone(Waveform::Sine, 880.0f, 0.1f), "blip");
  });
  EXPECT_TRUE(library.defines("blip"));
  EXPECT_FALSE(library.made("blip"));
  EXPECT_EQ(made, 0);
  const ClipHandle first = library.get("blip");
  const ClipHandle second = library.get("blip");
  EXPECT_EQ(made, 1);
  EXPECT_EQ(first, second);
  EXPECT_EQ(library.get("unknown"), nullptr);

  // Defining a name again drops the clip already made under it. The name is still listed once, and
  // handles given out earlier stay as they were.
  library.define("blip", [] { return toClip(tone(Waveform::Sine, 440.0f, 0.2f), "blip"); });
  EXPECT_FALSE(library.made("blip"));
  EXPECT_NE(library.get("blip"), first);
  EXPECT_EQ(library.names(), std::vector<std::string>{"blip"});
}

}  // namespace
}  // namespace outrider::synth

namespace outrider {
namespace {

TEST(ClipLibraryWorker, MakesAheadAndEachClipOnlyOnce) {
  ClipLibrary library;
  // Recipes can run on the worker as well as on this thread, so a plain int here would be a data
  // race.
  std::atomic<int> made{0};
  std::vector<std::string> names;
  for (int i = 0; i < 8; ++i) {
    const std::string name = "clip" + std::to_string(i);
    names.push_back(name);
    // The name and number are captured by value because the recipe runs after this turn of the
    // loop is over.
    library.define(name, [&made, name, i] {
      ++made;
      return synth::toClip(synth::tone(synth::Waveform::Sine, 200.0f + 50.0f * static_cast<float>(i), 0.3f), name);
    });
  }
  EXPECT_EQ(library.names(), names) << "in the order they were defined";
  library.prepareInBackground(names);
  // The main thread asks meanwhile, from the back: it makes or waits, never twice.
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    const ClipHandle clip = library.get(*it);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), *it);
  }
  library.prepareInBackground(names);  // all made: the worker finds nothing to do
  // Without this wait the worker could still be running while the count is read.
  library.waitForBackground();
  EXPECT_EQ(made.load(), 8);
  for (const auto& name : names) EXPECT_TRUE(library.made(name));
}

TEST(ClipLibraryWorker, AFailingRecipeGivesNoClipAndNoCrash) {
  ClipLibrary library;
  // The return type must be spelled out: a body that only throws would be deduced as void and
  // would not fit a recipe.
  library.define("broken", []() -> ClipHandle { throw std::runtime_error("bad note"); });
  // An exception that left the worker's thread would end the whole process, so the library has to
  // catch it there. The later get then gives null.
  library.prepareInBackground({"broken"});
  library.waitForBackground();
  EXPECT_EQ(library.get("broken"), nullptr);
}

}  // namespace
}  // namespace outrider

namespace outrider::synth {
namespace {

// The strongest period near the expected one, by autocorrelation with a
// parabola through the peak for the fraction of a sample.
float measuredPitch(const Signal& s, float expected) {
  const float period = static_cast<float>(s.sampleRate) / expected;
  // The search stays between 0.8 and 1.25 periods because a periodic sound matches itself just as
  // well at two or three periods, and best of all near zero lag.
  const auto lowest = static_cast<std::size_t>(period * 0.8f), highest = static_cast<std::size_t>(period * 1.25f);
  // The first 0.05 s is skipped to let the attack pass. The sum reads up to 0.3 s plus the longest
  // lag, so the signal must be longer than that.
  const std::size_t from = s.indexAt(0.05f), count = s.indexAt(0.25f);
  auto correlation = [&](std::size_t lag) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) sum += double(s.samples[i]) * s.samples[i + lag];
    return sum;
  };
  std::size_t best = lowest;
  for (std::size_t lag = lowest; lag <= highest; ++lag)
    if (correlation(lag) > correlation(best)) best = lag;
  const double a = correlation(best - 1), b = correlation(best), c = correlation(best + 1);
  // With a = 0.8, b = 1.0 and c = 0.9 this gives 0.5 * -0.1 / -0.3 = 0.17, a shift towards the
  // stronger neighbour. Whole samples are too coarse: at note 88 the period is about 33.4 samples,
  // and one sample is some 50 cents.
  const double offset = 0.5 * (a - c) / (a - 2 * b + c);
  return static_cast<float>(s.sampleRate / (static_cast<double>(best) + offset));
}

TEST(Instruments, PluckedStringsAreInTune) {
  for (float note : {45.0f, 57.0f, 69.0f, 76.0f, 83.0f, 88.0f}) {
    const float expected = noteFrequency(note);
    const Signal s = instruments::pluck(expected, 0.5f, 0.8f, kSampleRate);
    // A semitone is 100 cents, so 5 is a twentieth of one. High notes test this hardest: a string
    // rounded to 33 samples at note 88 would be about 23 cents sharp.
    const float cents = 1200.0f * std::log2(measuredPitch(s, expected) / expected);
    EXPECT_NEAR(cents, 0.0f, 5.0f) << "note " << note;
  }
}

}  // namespace
}  // namespace outrider::synth
