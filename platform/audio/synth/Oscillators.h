#pragma once
// Sound sources of the synthesiser: tones with a fixed or moving frequency,
// noise, and two-operator FM for bells and metal.

#include <cstdint>

#include "platform/audio/synth/Signal.h"

namespace outrider::synth {

enum class Waveform { Sine, Triangle, Saw, Square };

// Saw and square are band-limited, so high notes do not alias into hiss.
Signal tone(Waveform waveform, float frequency, float seconds, int rate = kSampleRate);
Signal tone(Waveform waveform, const Curve& frequency, float seconds, int rate = kSampleRate);
// A square wave high for `duty` of each period (0.5 is the plain square).
Signal pulse(const Curve& frequency, float duty, float seconds, int rate = kSampleRate);

// Frequency curves.
Curve constant(float value);
// From `from` to `to` over `seconds`, even in pitch (exponential); held after.
Curve glide(float from, float to, float seconds);
// From `from` to `to` over `seconds` in a straight line; held after.
Curve ramp(float from, float to, float seconds);
// `base` wobbling by ±depthSemitones at rateHz.
Curve vibrato(float base, float depthSemitones, float rateHz);

enum class NoiseColour {
  White,  // flat: hiss, sizzle
  Pink,   // -3 dB per octave: rain, wind
  Brown,  // -6 dB per octave: rumble, roar
};
// The same seed gives the same noise.
Signal noise(float seconds, std::uint32_t seed, NoiseColour colour = NoiseColour::White, int rate = kSampleRate);

// A sine carrier phase-modulated by a sine at carrier × ratio. `index` sets
// the brightness; with indexHalfLife > 0 it halves every indexHalfLife
// seconds, so the sound starts bright and mellows like a struck bell.
Signal fm(float carrier, float ratio, float index, float seconds, float indexHalfLife = 0.0f,
          int rate = kSampleRate);

// Equal-tempered frequency of a note number (69 is A at 440 Hz, 60 middle C).
float noteFrequency(float note);

}  // namespace outrider::synth
