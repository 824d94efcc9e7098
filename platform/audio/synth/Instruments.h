#pragma once
// Playable voices for music and jingles. Each renders one note: a frequency,
// how long the note is held (it may ring on after), and a velocity 0..1.

#include <cstdint>
#include <functional>

#include "platform/audio/synth/Signal.h"

namespace outrider::synth {

using Instrument = std::function<Signal(float frequency, float seconds, float velocity, int rate)>;

namespace instruments {

// A plucked string (Karplus-Strong): warm, rings and fades.
Signal pluck(float frequency, float seconds, float velocity, int rate = kSampleRate);
// Detuned saws through a soft low pass with slow swells: chords behind a tune.
Signal pad(float frequency, float seconds, float velocity, int rate = kSampleRate);
// A round bass: triangle and a little saw, filtered, quick to speak.
Signal bass(float frequency, float seconds, float velocity, int rate = kSampleRate);
// A struck bell or glockenspiel (FM with a bright start).
Signal bell(float frequency, float seconds, float velocity, int rate = kSampleRate);
// A singing lead: soft square with a gentle vibrato that sets in late.
Signal lead(float frequency, float seconds, float velocity, int rate = kSampleRate);
// An electric piano: FM with a soft tine.
Signal keys(float frequency, float seconds, float velocity, int rate = kSampleRate);

// Drums ignore the frequency unless noted.
Signal kick(float frequency, float seconds, float velocity, int rate = kSampleRate);
Signal snare(float frequency, float seconds, float velocity, int rate = kSampleRate);
Signal hiHat(float frequency, float seconds, float velocity, int rate = kSampleRate);
// A pitched hand drum: frequency sets the head's note.
Signal tom(float frequency, float seconds, float velocity, int rate = kSampleRate);
Signal shaker(float frequency, float seconds, float velocity, int rate = kSampleRate);

}  // namespace instruments
}  // namespace outrider::synth
