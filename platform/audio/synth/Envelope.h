#pragma once
// Loudness shapes laid over a signal.

#include <utility>
#include <vector>

#include "platform/audio/synth/Signal.h"

namespace outrider::synth {

struct Adsr {
  float attack = 0.01f;  // seconds to full level
  float decay = 0.1f;    // seconds from full to sustain
  float sustain = 0.7f;  // level held while the note is down
  float release = 0.2f;  // seconds from the note's end to silence
};

// Attack, decay to sustain, hold until `noteSeconds`, then release; silent
// after. The signal keeps its length (make it noteSeconds + release long).
void applyAdsr(Signal& signal, const Adsr& envelope, float noteSeconds);
// A struck sound: a short linear attack, then the gain halves every halfLife seconds.
void applyDecay(Signal& signal, float halfLife, float attack = 0.002f);
// Gain through (seconds, gain) points, straight lines between them, held
// flat before the first and after the last.
void applyEnvelope(Signal& signal, const std::vector<std::pair<float, float>>& points);
// Gain as any curve of time.
void applyGain(Signal& signal, const Curve& gain);
void fadeIn(Signal& signal, float seconds);
void fadeOut(Signal& signal, float seconds);

}  // namespace outrider::synth
