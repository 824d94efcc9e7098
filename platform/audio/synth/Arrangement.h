#pragma once
// A loop of music: parts of notes on a beat grid, each played by an
// instrument, mixed to stereo with a shared room. Sound that rings past the
// end of the loop comes in again at its start, so the loop has no seam.

#include <vector>

#include "platform/audio/synth/Instruments.h"
#include "platform/audio/synth/Signal.h"

namespace outrider::synth {

struct Note {
  float beat = 0.0f;    // start, in beats from the loop's start
  float length = 1.0f;  // held for this many beats
  float pitch = 60.0f;  // note number (60 is middle C, 69 is A 440)
  float velocity = 0.8f;
};

struct PartSettings {
  float gain = 1.0f;
  float pan = 0.0f;     // -1 left .. 1 right
  float room = 0.2f;    // how much goes to the room
  std::uint32_t humanise = 0;  // seed for small timing and velocity wobble; 0 plays strictly
};

class Arrangement {
 public:
  Arrangement(float beatsPerMinute, float lengthBeats, int rate = kSampleRate);

  float secondsPerBeat() const { return 60.0f / beatsPerMinute_; }
  float seconds() const { return lengthBeats_ * secondsPerBeat(); }

  // The room shared by every part.
  void setRoom(float size, float damping);
  void addPart(const Instrument& instrument, const std::vector<Note>& notes, const PartSettings& settings);

  // The finished loop, its loudest sample at `level`.
  StereoSignal render(float level = 0.8f) const;

 private:
  float beatsPerMinute_;
  float lengthBeats_;
  int rate_;
  float roomSize_ = 0.6f;
  float roomDamping_ = 0.5f;
  StereoSignal dry_;
  StereoSignal send_;
};

// Shorthand for writing parts: the same pattern of notes repeated every
// `everyBeats`, `times` times.
std::vector<Note> repeatPattern(const std::vector<Note>& pattern, float everyBeats, int times);

}  // namespace outrider::synth
