#pragma once
// Effects laid over a finished sound: drive, echo and room.

#include "platform/audio/synth/Signal.h"

namespace outrider::synth {

// Rounds off peaks like an overdriven amplifier; drive 1 is mild, 5 is rough.
// The loudest possible sample stays at the same level.
void saturate(Signal& signal, float drive);
// Multiplies by a sine: metallic, robotic colour.
void ringModulate(Signal& signal, float frequency, float mix = 1.0f);
// Repeats at `delaySeconds`, each repeat `feedback` as loud as the one before,
// mixed in at `wet`. The signal grows by `tailSeconds` to let the repeats ring.
void echo(Signal& signal, float delaySeconds, float feedback, float wet, float tailSeconds = 0.0f);
// A small room: `size` from 0 (a box) to 1 (a hall), `damping` from 0 (bright)
// to 1 (dull), mixed in at `wet`. `spread` shifts the reflections so the left
// and right channels of a stereo sound get different rooms (0 and 1, say).
void reverb(Signal& signal, float size, float damping, float wet, int spread = 0, float tailSeconds = 0.0f);

}  // namespace outrider::synth
