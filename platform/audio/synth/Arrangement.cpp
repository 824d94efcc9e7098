/*
 * Builds a music loop in two stages. Adding a part plays each note through its instrument and
 * mixes it at once into a dry loop and, scaled by the part's room amount, into a send loop.
 * Rendering works on copies: it runs the reverb over the send, adds the result to the dry mix and
 * sets the level last, so room settings count only at that point and rendering can be repeated.
 */
#include "platform/audio/synth/Arrangement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/synth/Effects.h"
#include "platform/audio/synth/Oscillators.h"

namespace outrider::synth {

namespace {

// Small, repeatable wobble so parts do not sound machine-stamped.
class Wobble {
 public:
  explicit Wobble(std::uint32_t seed) : state_(seed) {}
  float next() {  // in [-1, 1]
    // A xorshift step never turns a non-zero state into zero, and leaves zero at zero, so a seed
    // of 0 can stand for no wobble.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }
  bool on() const { return state_ != 0; }

 private:
  std::uint32_t state_;
};

void mixWrappedStereo(StereoSignal& target, const Signal& note, float gain, float pan, float atSeconds) {
  // Maps pan to a quarter circle so that the summed power stays constant: centre gives 45 degrees
  // and about 0.707 on each side.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * std::numbers::pi_v<float>;
  mixWrapped(target.left, note, gain * std::cos(angle), atSeconds);
  mixWrapped(target.right, note, gain * std::sin(angle), atSeconds);
}

}  // namespace

// The two loops are sized by seconds(), which reads the tempo and length, so those members must
// stay declared before them. 120 beats per minute and 8 beats give 4 seconds.
Arrangement::Arrangement(float beatsPerMinute, float lengthBeats, int rate)
    : beatsPerMinute_(std::max(beatsPerMinute, 1.0f)), lengthBeats_(std::max(lengthBeats, 0.0f)), rate_(rate),
      dry_(seconds(), rate), send_(seconds(), rate) {}

void Arrangement::setRoom(float size, float damping) {
  roomSize_ = size;
  roomDamping_ = damping;
}

void Arrangement::addPart(const Instrument& instrument, const std::vector<Note>& notes, const PartSettings& settings) {
  Wobble wobble(settings.humanise);
  for (const Note& note : notes) {
    float start = note.beat * secondsPerBeat();
    float velocity = note.velocity;
    if (wobble.on()) {
      start = std::max(0.0f, start + 0.006f * wobble.next());
      // Only ever softens: the factor runs from 0.84 to 1. Each note draws twice, so inserting one
      // changes the wobble of those after it.
      velocity *= 0.92f + 0.08f * wobble.next();
    }
    const Signal sound = instrument(noteFrequency(note.pitch), note.length * secondsPerBeat(), velocity, rate_);
    mixWrappedStereo(dry_, sound, settings.gain, settings.pan, start);
    if (settings.room > 0.0f) mixWrappedStereo(send_, sound, settings.gain * settings.room, settings.pan, start);
  }
}

StereoSignal Arrangement::render(float level) const {
  StereoSignal out = dry_;
  int spread = 0;
  for (auto [room, target] : {std::pair{send_.left, &out.left}, std::pair{send_.right, &out.right}}) {
    Signal wet = room;
    // Only the room's reflections: the reverb adds them onto its input, which
    // the dry mix already holds.
    applyAroundLoop(wet, [&](Signal& s) {
      const Signal input = s;
      reverb(s, roomSize_, roomDamping_, 1.0f, spread);
      for (std::size_t i = 0; i < s.size(); ++i) s.samples[i] -= input.samples[i];
    });
    mixInto(*target, wet);
    ++spread;
  }
  normalise(out, level);
  return out;
}

std::vector<Note> repeatPattern(const std::vector<Note>& pattern, float everyBeats, int times) {
  std::vector<Note> notes;
  for (int i = 0; i < times; ++i)
    for (Note note : pattern) {
      // A note at beat 1 repeated every 4 beats, 3 times, lands on beats 1, 5 and 9.
      note.beat += everyBeats * static_cast<float>(i);
      notes.push_back(note);
    }
  return notes;
}

}  // namespace outrider::synth
