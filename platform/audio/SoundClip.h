#pragma once
// A sound clip: 16-bit PCM frames at a sample rate, one or two channels.
// Clips are immutable and shared; positional sources need mono clips.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace outrider {

class SoundClip {
 public:
  // Throws std::invalid_argument for a rate <= 0, channels other than 1 or 2,
  // or a sample count that is not a whole number of frames.
  SoundClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

  // Samples in [-1, 1] (interleaved when stereo); values outside are clipped.
  static std::shared_ptr<const SoundClip> fromFloat(std::string name, int sampleRate, int channels,
                                                    const std::vector<float>& samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  float seconds() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }
  // Interleaved samples.
  const std::vector<std::int16_t>& samples() const { return samples_; }
  // Unique for the process; the device keys its uploaded buffers by it.
  std::uint64_t id() const { return id_; }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<std::int16_t> samples_;
  std::uint64_t id_;
};

using ClipHandle = std::shared_ptr<const SoundClip>;

}  // namespace outrider
