#pragma once
// The sound output: an OpenAL Soft device and context, or a silent stand-in.
//
// When no device opens (no sound card, or a headless run asks for silence) the
// device runs silent: sources keep their state and a playback clock that
// advance() moves on, so game logic sees the same playing and stopped states
// with or without speakers. Everything here runs on the main thread.

#include <functional>
#include <memory>
#include <string>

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
    bool silent = false;  // do not try a device at all (headless runs, tests)
    LogSink log;          // one line per problem; stderr when empty
  };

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
  // their clips on this clock) and frees buffers of clips nobody holds.
  void advance(float realSeconds);

  // Sources currently alive on this device.
  int sourceCount() const;

 private:
  friend class SoundSource;
  std::shared_ptr<AudioBackend> backend_;
};

}  // namespace outrider
