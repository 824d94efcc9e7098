// The two music loops: a relaxed one for the menus and a driving one for
// the levels. Each is 16 bars that run back into their first bar.

#include <vector>

#include "audio/content/Recipes.h"

namespace outrider::recipes {

using namespace synth;

namespace {

struct Chord {
  float root;                 // bass note
  std::vector<float> voices;  // the chord's notes around middle C
};

// Whole-bar chords for the pad.
std::vector<Note> padPart(const std::vector<Chord>& bars, float velocity) {
  std::vector<Note> notes;
  for (size_t bar = 0; bar < bars.size(); ++bar)
    for (float voice : bars[bar].voices) notes.push_back({4.0f * static_cast<float>(bar), 4.0f, voice, velocity});
  return notes;
}

// Chord tones an octave up, walked in `order` (indices into the chord) at
// `step` beats per note.
std::vector<Note> arpeggio(const std::vector<Chord>& bars, const std::vector<int>& order, float step,
                           float velocity, float octave = 12.0f) {
  std::vector<Note> notes;
  const int perBar = static_cast<int>(4.0f / step);
  for (size_t bar = 0; bar < bars.size(); ++bar) {
    const auto& voices = bars[bar].voices;
    for (int i = 0; i < perBar; ++i) {
      const int index = order[static_cast<size_t>(i) % order.size()] % static_cast<int>(voices.size());
      const float accent = i % 2 == 0 ? 1.0f : 0.75f;
      notes.push_back({4.0f * static_cast<float>(bar) + step * static_cast<float>(i), step * 0.9f,
                       voices[static_cast<size_t>(index)] + octave, velocity * accent});
    }
  }
  return notes;
}

// Drum hits at the same beats of every bar from `firstBar` on.
std::vector<Note> everyBar(const std::vector<float>& beats, float velocity, int firstBar, int bars,
                           float length = 0.25f, float pitch = 60.0f) {
  std::vector<Note> notes;
  for (int bar = firstBar; bar < bars; ++bar)
    for (float beat : beats) notes.push_back({4.0f * static_cast<float>(bar) + beat, length, pitch, velocity});
  return notes;
}

// A tune written as (beat in its bar, length, note) per bar from `firstBar`.
struct TuneNote {
  int bar;
  float beat, length, note;
};
std::vector<Note> tune(const std::vector<TuneNote>& written, float velocity) {
  std::vector<Note> notes;
  for (const TuneNote& n : written) notes.push_back({4.0f * static_cast<float>(n.bar) + n.beat, n.length, n.note, velocity});
  return notes;
}

}  // namespace

StereoSignal menuMusic() {
  // C major at 92 beats a minute: soft chords, a plucked arpeggio, a round
  // bass, brushed drums, and a bell tune in the second half.
  const Chord cmaj7{36, {60, 64, 67, 71}}, am7{45, {57, 60, 64, 67}}, fmaj7{41, {53, 57, 60, 64}},
      g6{43, {55, 59, 62, 64}}, dm7{38, {53, 57, 60, 62}}, g7{43, {53, 55, 59, 62}}, em7{40, {52, 55, 59, 62}};
  const std::vector<Chord> bars = {cmaj7, am7, fmaj7, g6, cmaj7, am7, dm7, g7,
                                   fmaj7, g6,  em7,   am7, dm7, g6, fmaj7, g7};
  const int count = static_cast<int>(bars.size());
  Arrangement music(92.0f, 4.0f * static_cast<float>(count));
  music.setRoom(0.75f, 0.45f);

  music.addPart(instruments::pad, padPart(bars, 0.5f), {0.45f, 0.0f, 0.5f, 0});
  music.addPart(instruments::pluck, arpeggio(bars, {0, 1, 2, 3, 2, 1, 2, 1}, 0.5f, 0.6f),
                {0.8f, -0.35f, 0.35f, 11});

  std::vector<Note> bass;
  for (int bar = 0; bar < count; ++bar) {
    const float at = 4.0f * static_cast<float>(bar), root = bars[static_cast<size_t>(bar)].root;
    bass.push_back({at, 1.4f, root, 0.8f});
    bass.push_back({at + 1.5f, 0.4f, root, 0.55f});
    bass.push_back({at + 2.0f, 1.4f, root + 7.0f, 0.7f});
    bass.push_back({at + 3.5f, 0.4f, root + 12.0f, 0.55f});
  }
  music.addPart(instruments::bass, bass, {0.45f, 0.0f, 0.05f, 12});

  music.addPart(instruments::kick, everyBar({0.0f, 2.0f, 2.5f}, 0.7f, 0, count), {0.55f, 0.0f, 0.05f, 13});
  music.addPart(instruments::snare, everyBar({1.0f, 3.0f}, 0.35f, 0, count), {0.35f, 0.1f, 0.3f, 14});
  music.addPart(instruments::shaker, everyBar({0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f}, 0.5f, 0, count),
                {0.3f, 0.4f, 0.2f, 15});
  music.addPart(instruments::hiHat, everyBar({0.5f, 1.5f, 2.5f, 3.5f}, 0.45f, 8, count), {0.25f, -0.3f, 0.2f, 16});

  const std::vector<TuneNote> melody = {
      {8, 0, 1.5f, 76},  {8, 1.5f, 0.5f, 72}, {8, 2, 1, 69},       {8, 3, 1, 72},
      {9, 0, 1.5f, 74},  {9, 1.5f, 0.5f, 76}, {9, 2, 1, 74},       {9, 3, 1, 71},
      {10, 0, 2, 67},    {10, 2, 1, 71},      {10, 3, 1, 74},
      {11, 0, 1.5f, 72}, {11, 1.5f, 0.5f, 71}, {11, 2, 2, 69},
      {12, 0, 1, 69},    {12, 1, 1, 72},      {12, 2, 1.5f, 77},   {12, 3.5f, 0.5f, 76},
      {13, 0, 2, 74},    {13, 2, 1, 71},      {13, 3, 1, 67},
      {14, 0, 1, 69},    {14, 1, 1, 72},      {14, 2, 1, 76},      {14, 3, 1, 79},
      {15, 0, 1.5f, 77}, {15, 1.5f, 0.5f, 76}, {15, 2, 2, 74},
  };
  music.addPart(instruments::bell, tune(melody, 0.55f), {0.5f, 0.2f, 0.45f, 17});
  music.addPart(instruments::keys, tune(melody, 0.5f), {0.25f, -0.2f, 0.4f, 18});
  return music.render(0.8f);
}

StereoSignal levelMusic() {
  // A minor at 126 beats a minute, 24 bars: a groove of drums, driving bass
  // and arpeggios (bars 1-8), a singing lead over it (9-16), then a
  // breakdown without kick where bells answer the lead, building back up
  // with a snare roll into the groove again (17-24).
  const Chord am{45, {57, 60, 64}}, f{41, {53, 57, 60}}, c{48, {55, 60, 64}}, g{43, {55, 59, 62}};
  std::vector<Chord> bars;
  for (int round = 0; round < 6; ++round) bars.insert(bars.end(), {am, f, c, g});
  const int count = static_cast<int>(bars.size());
  const auto section = [&](int from, int to) { return std::vector<Chord>(bars.begin() + from, bars.begin() + to); };
  const auto shifted = [](std::vector<Note> notes, int bars) {
    for (Note& n : notes) n.beat += 4.0f * static_cast<float>(bars);
    return notes;
  };
  const auto join = [](std::vector<Note> a, const std::vector<Note>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  Arrangement music(126.0f, 4.0f * static_cast<float>(count));
  music.setRoom(0.5f, 0.5f);

  // Chords swell in the breakdown.
  music.addPart(instruments::pad, join(padPart(section(0, 16), 0.4f), shifted(padPart(section(16, 24), 0.7f), 16)),
                {0.3f, 0.0f, 0.4f, 0});
  // Eighths, then sixteenths under the lead, eighths again in the breakdown.
  std::vector<Note> arp = arpeggio(section(0, 8), {0, 1, 2, 1}, 0.5f, 0.55f);
  arp = join(arp, shifted(arpeggio(section(8, 16), {0, 1, 2, 1, 2, 0, 1, 2}, 0.25f, 0.5f), 8));
  arp = join(arp, shifted(arpeggio(section(16, 24), {0, 2, 1, 2}, 0.5f, 0.5f), 16));
  music.addPart(instruments::pluck, arp, {0.65f, 0.35f, 0.25f, 21});

  std::vector<Note> bass;
  for (int bar = 0; bar < count; ++bar) {
    const float at = 4.0f * static_cast<float>(bar), root = bars[static_cast<size_t>(bar)].root - 12.0f;
    if (bar >= 16 && bar < 20) {  // the breakdown: long notes only
      bass.push_back({at, 3.5f, root, 0.7f});
      continue;
    }
    for (int eighth = 0; eighth < 8; ++eighth) {
      const float note = eighth == 7 ? root + 12.0f : root;
      bass.push_back({at + 0.5f * static_cast<float>(eighth), 0.4f, note, eighth % 2 == 0 ? 0.85f : 0.6f});
    }
  }
  music.addPart(instruments::bass, bass, {0.5f, 0.0f, 0.0f, 22});

  const std::vector<float> onBeats = {0, 1, 2, 3}, offBeats = {0.5f, 1.5f, 2.5f, 3.5f};
  music.addPart(instruments::kick, join(everyBar(onBeats, 0.85f, 0, 16), everyBar(onBeats, 0.85f, 20, count)),
                {0.6f, 0.0f, 0.0f, 23});
  music.addPart(instruments::snare, join(everyBar({1, 3}, 0.7f, 0, 15), everyBar({1, 3}, 0.7f, 20, 23)),
                {0.6f, 0.05f, 0.25f, 24});
  music.addPart(instruments::hiHat, everyBar(offBeats, 0.6f, 0, count), {0.3f, -0.25f, 0.1f, 25});
  music.addPart(instruments::hiHat, everyBar({3.5f}, 0.5f, 0, 16, 1.0f), {0.15f, 0.25f, 0.2f, 26});  // open
  music.addPart(instruments::shaker, everyBar({0.25f, 0.75f, 1.25f, 1.75f, 2.25f, 2.75f, 3.25f, 3.75f}, 0.4f, 8, count),
                {0.2f, 0.4f, 0.1f, 27});
  // A fill of toms into the breakdown.
  music.addPart(instruments::tom,
                tune({{15, 2.0f, 0.25f, 55}, {15, 2.5f, 0.25f, 52}, {15, 3.0f, 0.25f, 48}, {15, 3.5f, 0.25f, 45}}, 0.8f),
                {0.5f, 0.0f, 0.3f, 28});
  music.addPart(instruments::snare, tune({{15, 1.0f, 0.25f, 60}, {15, 3.75f, 0.25f, 60}}, 0.6f), {0.4f, 0.05f, 0.25f, 29});
  // A snare roll rising into the loop's return.
  std::vector<Note> roll;
  for (int i = 0; i < 16; ++i)
    roll.push_back({4.0f * 23.0f + 0.25f * static_cast<float>(i), 0.2f, 60.0f, 0.25f + 0.045f * static_cast<float>(i)});
  music.addPart(instruments::snare, roll, {0.5f, 0.05f, 0.25f, 32});

  const std::vector<TuneNote> lead = {
      {8, 0, 0.5f, 76},  {8, 0.5f, 0.5f, 76}, {8, 1, 0.5f, 74},    {8, 1.5f, 0.5f, 72}, {8, 2, 1, 74}, {8, 3, 1, 76},
      {9, 0, 1.5f, 72},  {9, 1.5f, 0.5f, 69}, {9, 2, 1, 72},       {9, 3, 1, 77},
      {10, 0, 1.5f, 76}, {10, 1.5f, 0.5f, 74}, {10, 2, 0.5f, 72},  {10, 2.5f, 0.5f, 74}, {10, 3, 1, 76},
      {11, 0, 2, 74},    {11, 2, 1, 71},      {11, 3, 1, 67},
      {12, 0, 0.5f, 69}, {12, 0.5f, 0.5f, 72}, {12, 1, 1, 76},     {12, 2, 1.5f, 81},   {12, 3.5f, 0.5f, 79},
      {13, 0, 1, 77},    {13, 1, 1, 76},      {13, 2, 1, 72},      {13, 3, 1, 69},
      {14, 0, 0.5f, 67}, {14, 0.5f, 0.5f, 72}, {14, 1, 1, 76},     {14, 2, 1, 79},      {14, 3, 1, 76},
      {15, 0, 1.5f, 74}, {15, 1.5f, 0.5f, 71}, {15, 2, 1, 74},     {15, 3, 1, 71},
      // The lead's last call in the build-up; the bells answer it below.
      {20, 0, 2, 76},    {20, 2, 2, 72},      {21, 0, 2, 77},      {21, 2, 2, 76},
      {22, 0, 2, 79},    {22, 2, 2, 76},      {23, 0, 3, 74},      {23, 3, 1, 71},
  };
  music.addPart(instruments::lead, tune(lead, 0.7f), {0.55f, -0.15f, 0.3f, 30});
  music.addPart(instruments::bell, tune(lead, 0.4f), {0.15f, 0.3f, 0.4f, 31});
  // The breakdown's bells: slow, high, with room around them.
  const std::vector<TuneNote> answer = {
      {16, 0, 1.5f, 88}, {16, 1.5f, 0.5f, 86}, {16, 2, 2, 84},
      {17, 0, 1, 81},    {17, 1, 1, 84},      {17, 2, 2, 88},
      {18, 0, 1.5f, 91}, {18, 1.5f, 0.5f, 88}, {18, 2, 2, 84},
      {19, 0, 2, 86},    {19, 2, 1, 83},      {19, 3, 1, 79},
  };
  music.addPart(instruments::bell, tune(answer, 0.55f), {0.35f, 0.2f, 0.6f, 33});
  music.addPart(instruments::keys, tune(answer, 0.4f), {0.2f, -0.3f, 0.5f, 34});
  return music.render(0.8f);
}

}  // namespace outrider::recipes
