/*
 * Builds immutable 16-bit clips and refuses malformed ones at construction, so the accessors'
 * divisions by channel count and sample rate never meet a zero. Float input is converted first and
 * then passes the same checks.
 */
#include "platform/audio/SoundClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace outrider {

namespace {
std::atomic<std::uint64_t> nextClipId{1};
}

SoundClip::SoundClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)),
      id_(nextClipId++) {
  if (sampleRate_ <= 0) throw std::invalid_argument("sound clip '" + name_ + "': sample rate must be positive");
  if (channels_ != 1 && channels_ != 2)
    throw std::invalid_argument("sound clip '" + name_ + "': only mono and stereo clips are supported");
  // Must follow the channel check, which keeps a zero out of this modulo. No samples at all pass
  // and make a clip of 0 frames.
  if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
    throw std::invalid_argument("sound clip '" + name_ + "': sample count is not a whole number of frames");
}

std::shared_ptr<const SoundClip> SoundClip::fromFloat(std::string name, int sampleRate, int channels,
                                                      const std::vector<float>& samples) {
  std::vector<std::int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
    if (!(s == s)) s = 0.0f;  // a NaN from a bad generator must not become a full-scale click
    // Scaling by 32767 keeps both ends in range: 1 becomes 32767 and -1 becomes -32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  });
  return std::make_shared<const SoundClip>(std::move(name), sampleRate, channels, std::move(pcm));
}

}  // namespace outrider
