#pragma once
// The sound output: an OpenAL Soft device and context, or a silent stand-in.
//
// When no device opens (no sound card, or a headless run asks for silence) the
// device runs silent: sources keep their state and a playback clock that
// advance() moves on, so game logic sees the same playing and stopped states
// with or without speakers. A capturing device has no speakers either: it
// mixes its sources as a sound card would, on the clock advance() moves, and
// keeps the result for whoever wants to hear what the player would (tests).
// Everything here runs on the main thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace outrider {

struct AudioBackend;
class SoundSource;

// Where the player hears from. World axes: +x right, +y up, +z forward.
struct ListenerPose {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
};

class AudioDevice {
 public:
  using LogSink = std::function<void(const std::string&)>;

  struct Options {
    bool silent = false;   // do not try a device at all (headless runs, tests)
    bool capture = false;  // mix into memory at kCaptureRate instead of to speakers
    LogSink log;           // one line per problem; stderr when empty
  };

  // Frames a second of a capturing device's mix; two channels, left first.
  static constexpr int kCaptureRate = 44100;

  AudioDevice();
  explicit AudioDevice(Options options);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // True when nothing reaches speakers.
  bool silent() const;
  // The opened device's name, or "silent".
  std::string deviceName() const;

  void setListener(const ListenerPose& pose);
  const ListenerPose& listener() const;
  // Gain applied to every source, clamped to [0, 1].
  void setMasterVolume(float volume);
  float masterVolume() const;

  // Moves silent playback on by real seconds (sources without a voice finish
  // their clips on this clock), mixes those seconds on a capturing device,
  // and frees buffers of clips nobody holds.
  void advance(float realSeconds);

  bool capturing() const;
  // What a capturing device has mixed since the last call, interleaved
  // stereo samples in [-1, 1]; empty on any other device.
  std::vector<float> takeCaptured();

  // Sources currently alive on this device.
  int sourceCount() const;

 private:
  friend class SoundSource;
  std::shared_ptr<AudioBackend> backend_;
};

}  // namespace outrider
