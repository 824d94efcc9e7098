/*
 * Renders single notes and drum hits into fresh Signals. The usual path is to generate oscillators
 * or noise, mix in further layers, filter, lay an envelope over the result and scale by velocity;
 * pluck runs its own delay loop instead. Voices shaped by applyAdsr are rendered for the held time
 * plus the release, so the envelope has room to reach silence. Noise seeds are fixed or worked out
 * from the arguments, so equal calls start from equal noise.
 */
#include "platform/audio/synth/Instruments.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/synth/Effects.h"
#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/Filters.h"
#include "platform/audio/synth/Oscillators.h"

namespace outrider::synth::instruments {

namespace {

// Detune by cents (hundredths of a semitone).
float cents(float frequency, float amount) { return frequency * std::exp2(amount / 1200.0f); }

std::uint32_t seedFor(float frequency, float seconds) {
  // Equal notes get equal noise, and the set low bit keeps the seed off zero. 440 Hz for 0.5 s
  // gives 57640 + 3959.5, cut to 61599.
  return static_cast<std::uint32_t>(frequency * 131.0f + seconds * 7919.0f) | 1u;
}

}  // namespace

Signal pluck(float frequency, float seconds, float velocity, int rate) {
  const float ring = 0.9f;
  Signal out(seconds + ring, rate);
  // The loop's delay must be exactly one period: the averaging adds half a
  // sample and a first-order all-pass supplies the fraction left over.
  const float period = static_cast<float>(rate) / std::max(frequency, 20.0f);
  // 440 Hz at 44100 Hz has a period of 100.23 samples, so length is 99 and fraction 0.73; with the
  // half sample of the averaging they add up to the period again.
  std::size_t length = static_cast<std::size_t>(std::max(2.0f, std::floor(period - 0.5f)));
  float fraction = period - 0.5f - static_cast<float>(length);
  // A fraction near 0 puts the coefficient near 1, where the all-pass itself rings for long.
  // Moving one whole sample from length to fraction keeps the total delay: 0.05 becomes 1.05 and
  // the coefficient about -0.02.
  if (fraction < 0.1f && length > 2) --length, fraction += 1.0f;  // keep the all-pass well behaved
  const float allPass = (1.0f - fraction) / (1.0f + fraction);

  // The string starts as a burst of noise; a softer pluck has fewer highs.
  Signal excitation = noise(static_cast<float>(length) / static_cast<float>(rate), seedFor(frequency, seconds),
                            NoiseColour::White, rate);
  soften(excitation, 1500.0f + 6000.0f * velocity);
  std::vector<float> line = excitation.samples;
  // Signal rounds its length from seconds, so the burst could differ from length by a sample; the
  // loop below indexes exactly length entries.
  line.resize(length, 0.0f);
  // Low notes ring longer than high ones, as on a real string.
  const float loss = std::clamp(0.9985f - frequency * 0.000004f, 0.99f, 0.9995f);
  float previous = 0.0f, allPassIn = 0.0f, allPassOut = 0.0f;
  std::size_t at = 0;
  for (float& s : out.samples) {
    const float value = line[at];
    const float averaged = 0.5f * (value + previous) * loss;
    previous = value;
    // On the right side allPassOut is still the previous output and allPassIn the previous input,
    // so allPassIn may only be updated after this line.
    allPassOut = allPass * averaged + allPassIn - allPass * allPassOut;
    allPassIn = averaged;
    // The filtered value replaces the one just read and comes round again length samples later.
    line[at] = allPassOut;
    s = value * velocity * 1.6f;
    if (++at == length) at = 0;
  }
  // The string rings by itself while the note is held, then is damped in a straight line to zero
  // over the ring time.
  applyEnvelope(out, {{seconds, 1.0f}, {seconds + ring, 0.0f}});
  return out;
}

Signal pad(float frequency, float seconds, float velocity, int rate) {
  const Adsr envelope{0.35f, 0.6f, 0.8f, 0.9f};
  const float length = seconds + envelope.release;
  Signal out(length, rate);
  // At 440 Hz the outer saws lie near 438.0 and 441.8 Hz, so they beat slowly against the middle
  // one and thicken the chord.
  for (float detune : {-8.0f, 0.0f, 7.0f})
    mixInto(out, tone(Waveform::Saw, cents(frequency, detune), length, rate), 0.25f);
  mixInto(out, tone(Waveform::Sine, frequency * 0.5f, length, rate), 0.2f);
  // The cutoff rises with the note, to 1360 Hz at 440 Hz, so high notes keep some of their
  // harmonics.
  filter(out, FilterKind::LowPass, 700.0f + frequency * 1.5f, 0.8f);
  applyAdsr(out, envelope, seconds);
  scale(out, velocity);
  return out;
}

Signal bass(float frequency, float seconds, float velocity, int rate) {
  const Adsr envelope{0.005f, 0.25f, 0.65f, 0.08f};
  const float length = seconds + envelope.release;
  Signal out = tone(Waveform::Triangle, frequency, length, rate);
  mixInto(out, tone(Waveform::Saw, frequency, length, rate), 0.35f);
  // Velocity sets how far the filter opens: at 1.0 it starts at 2100 Hz and closes to 260 Hz
  // within a quarter second.
  filter(out, FilterKind::LowPass, glide(300.0f + 1800.0f * velocity, 260.0f, 0.25f), 1.1f);
  applyAdsr(out, envelope, seconds);
  scale(out, velocity);
  return out;
}

Signal bell(float frequency, float seconds, float velocity, int rate) {
  // A short note still gets 1.6 seconds, since a struck bell rings on after the hand has left it.
  const float length = std::max(seconds, 1.6f);
  Signal out = fm(frequency, 3.5f, 2.5f * velocity, length, 0.12f, rate);
  Signal partial = tone(Waveform::Sine, frequency * 2.0f, length, rate);
  applyDecay(partial, 0.12f);
  mixInto(out, partial, 0.25f);
  applyDecay(out, 0.35f, 0.001f);
  // With a half-life of 0.35 s about 4% of the level is left after 1.6 s; the fade stops that from
  // ending in a click.
  fadeOut(out, 0.05f);
  scale(out, velocity * 0.8f);
  return out;
}

Signal lead(float frequency, float seconds, float velocity, int rate) {
  const Adsr envelope{0.03f, 0.2f, 0.75f, 0.18f};
  const float length = seconds + envelope.release;
  // Vibrato that grows in after a quarter second, as a singer would.
  const Curve pitch = [frequency](float t) {
    // Depth is zero up to 0.25 s and reaches its full 0.18 semitones at 0.75 s.
    const float depth = std::clamp((t - 0.25f) * 2.0f, 0.0f, 1.0f) * 0.18f;
    return frequency * std::exp2(depth * std::sin(2.0f * 3.14159265f * 5.2f * t) / 12.0f);
  };
  Signal out = pulse(pitch, 0.32f, length, rate);
  mixInto(out, tone(Waveform::Triangle, pitch, length, rate), 0.6f);
  filter(out, FilterKind::LowPass, 1800.0f + frequency * 1.2f, 0.7f);
  applyAdsr(out, envelope, seconds);
  scale(out, velocity * 0.45f);
  return out;
}

Signal keys(float frequency, float seconds, float velocity, int rate) {
  const float ring = 0.5f;
  const float length = seconds + ring;
  Signal out = fm(frequency, 1.0f, 1.4f * velocity, length, 0.35f, rate);
  Signal tine = fm(frequency * 4.0f, 3.5f, 0.8f, length, 0.03f, rate);
  applyDecay(tine, 0.04f);
  mixInto(out, tine, 0.15f * velocity);
  applyDecay(out, 0.9f, 0.003f);
  // applyDecay already runs from the strike; this adds the damping once the key is let go.
  applyEnvelope(out, {{seconds, 1.0f}, {length, 0.0f}});
  scale(out, velocity * 0.7f);
  return out;
}

Signal kick(float, float, float velocity, int rate) {
  const float length = 0.45f;
  Signal out = tone(Waveform::Sine, glide(160.0f, 42.0f, 0.11f), length, rate);
  applyDecay(out, 0.09f, 0.001f);
  Signal click = noise(0.006f, 17u, NoiseColour::White, rate);
  // The click is filtered before it is mixed in, so the high pass does not thin out the low body.
  filter(click, FilterKind::HighPass, 2000.0f);
  mixInto(out, click, 0.25f);
  // Saturating before the velocity scaling gives soft and hard hits the same colour.
  saturate(out, 1.5f);
  fadeOut(out, 0.05f);
  scale(out, velocity);
  return out;
}

Signal snare(float, float, float velocity, int rate) {
  const float length = 0.3f;
  Signal out = noise(length, 211u, NoiseColour::White, rate);
  filter(out, FilterKind::HighPass, 1200.0f);
  filter(out, FilterKind::LowPass, 8000.0f);
  applyDecay(out, 0.045f, 0.001f);
  Signal body = tone(Waveform::Triangle, glide(240.0f, 180.0f, 0.05f), length, rate);
  applyDecay(body, 0.03f, 0.001f);
  mixInto(out, body, 0.7f);
  fadeOut(out, 0.03f);
  scale(out, velocity * 0.8f);
  return out;
}

Signal hiHat(float, float seconds, float velocity, int rate) {
  // The held time only picks one of two fixed sounds: 0.3 s or more is the open hat, anything
  // shorter the closed one.
  const bool open = seconds >= 0.3f;
  const float length = open ? 0.6f : 0.15f;
  Signal out = noise(length, 419u, NoiseColour::White, rate);
  ringModulate(out, 5400.0f, 0.4f);  // a metallic edge
  filter(out, FilterKind::HighPass, 7000.0f, 0.9f);
  applyDecay(out, open ? 0.12f : 0.018f, 0.0005f);
  fadeOut(out, 0.02f);
  scale(out, velocity * 0.6f);
  return out;
}

Signal tom(float frequency, float, float velocity, int rate) {
  const float length = 0.6f;
  // The pitch starts 1.6 times too high and settles in 0.06 s: a 100 Hz drum begins at 160 Hz.
  Signal out = tone(Waveform::Sine, glide(frequency * 1.6f, frequency, 0.06f), length, rate);
  applyDecay(out, 0.12f, 0.001f);
  fadeOut(out, 0.05f);
  scale(out, velocity);
  return out;
}

Signal shaker(float, float, float velocity, int rate) {
  const float length = 0.12f;
  Signal out = noise(length, 733u, NoiseColour::White, rate);
  filter(out, FilterKind::BandPass, 6500.0f, 1.2f);
  applyEnvelope(out, {{0.0f, 0.0f}, {0.015f, 1.0f}, {length, 0.0f}});
  scale(out, velocity * 0.7f);
  return out;
}

}  // namespace outrider::synth::instruments
