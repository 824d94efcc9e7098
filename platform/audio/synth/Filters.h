#pragma once
// Tone shaping: two-pole filters with a fixed or moving cutoff.

#include "platform/audio/synth/Signal.h"

namespace outrider::synth {

enum class FilterKind {
  LowPass,   // keeps what lies below the cutoff: dull, distant, muffled
  HighPass,  // keeps what lies above it: thin, crisp
  BandPass,  // keeps a band around it: nasal, whistling noise
};

// `resonance` is the filter's Q: 0.707 is flat, higher rings at the cutoff.
// The cutoff is kept between 10 Hz and just under half the sample rate.
void filter(Signal& signal, FilterKind kind, float cutoff, float resonance = 0.707f);
void filter(Signal& signal, FilterKind kind, const Curve& cutoff, float resonance = 0.707f);

// A one-pole low pass: a gentle, cheap smoothing (6 dB per octave).
void soften(Signal& signal, float cutoff);

}  // namespace outrider::synth
