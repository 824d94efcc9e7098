#pragma once
// The synthesiser in one include: signals and mixing, oscillators and noise,
// envelopes, filters, effects, instruments and looped arrangements.

#include "platform/audio/synth/Arrangement.h"
#include "platform/audio/synth/Effects.h"
#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/Filters.h"
#include "platform/audio/synth/Instruments.h"
#include "platform/audio/synth/Oscillators.h"
#include "platform/audio/synth/Signal.h"
