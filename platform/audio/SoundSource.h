#pragma once
// One playing sound: a clip with volume, pitch, looping and a place in the
// world. Backed by an OpenAL source when the device has one to give, else it
// plays silently on the device's clock with the same states.

#include <memory>

#include <glm/vec3.hpp>

#include "platform/audio/SoundClip.h"

namespace outrider {

class AudioDevice;
struct AudioBackend;

class SoundSource {
 public:
  explicit SoundSource(AudioDevice& device);
  ~SoundSource();
  SoundSource(const SoundSource&) = delete;
  SoundSource& operator=(const SoundSource&) = delete;

  // Changing the clip stops the source; a null clip leaves it mute.
  void setClip(ClipHandle clip);
  const ClipHandle& clip() const { return clip_; }

  // Clamped to [0, 1].
  void setVolume(float volume);
  float volume() const { return volume_; }
  // A second gain on top of the volume, clamped to [0, 1]: the player's
  // volume for the kind of sound this is. volume() does not include it.
  void setOutputGain(float gain);
  float outputGain() const { return outputGain_; }
  // How bright the sound is, clamped to [0, 1]: 1 plays it as made, lower
  // values take its highs down, by up to kDullestHighs at 0.
  static constexpr float kDullestHighs = 0.05f;  // -26 dB
  void setTone(float tone);
  float tone() const { return tone_; }
  // Playback speed: 2 is an octave up and twice as fast. Kept as given;
  // values below 0 play as 0.
  void setPitch(float pitch);
  float pitch() const { return pitch_; }
  void setLooping(bool looping);
  bool looping() const { return looping_; }

  // A spatial source is heard from its position (mono clips only); a flat one
  // sits on the listener at full volume.
  void setSpatial(bool spatial);
  bool spatial() const { return spatial_; }
  void setPosition(const glm::vec3& position);
  const glm::vec3& position() const { return position_; }
  // Full volume up to `reference` metres, falling off as reference / distance,
  // no further fall beyond `maximum`.
  void setDistances(float reference, float maximum);
  float referenceDistance() const { return referenceDistance_; }
  float maxDistance() const { return maxDistance_; }

  // Starts the clip from its beginning, also when it is already playing. On a
  // voice a looping clip fades in over a moment, as a resume does.
  void play();
  void stop();
  // Holds the sound where it is; resume() carries on from there. Pausing a
  // sound that is not playing does nothing; play() and stop() end a pause.
  // On a voice both ends are faded, as a stop is: a hold turns the voice down
  // and pauses it once the ramp is mixed, a resume plays it on muted and turns
  // it up a moment later. The states change at the call all the same.
  void pause();
  void resume();
  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the clip (0 when stopped).
  float playbackTime() const;
  // True when an OpenAL source carries this sound.
  bool voiced() const { return voice_ != 0; }
  // The OpenAL source name (0 when silent), for tests that read OpenAL's state.
  unsigned int nativeVoice() const { return voice_; }

 private:
  // Gives a new voice this source's settings.
  void setUpVoice();
  friend class AudioDevice;
  void advanceSilently(float seconds);
  void applyPosition();
  void applyGain();
  void applyTone();
  // Where a faded pause or resume stands on the voice.
  enum class Hold : unsigned char {
    None,       // the voice sounds at its gain (or is stopped)
    Fading,     // turned down, still playing: paused once the ramp is mixed
    Held,       // paused, muted
    Returning,  // playing on muted: turned up once that has been mixed
  };
  void beginSettling(Hold hold);
  // Out of the settling list, the hold forgotten (the voice's gain is the caller's).
  void leaveHold();
  // Moves a fading pause or resume on by real seconds; true once it is done.
  bool settle(float realSeconds);

  std::shared_ptr<AudioBackend> backend_;
  size_t backendSlot_ = 0;  // its place in the backend's list of sources
  unsigned int voice_ = 0;  // the OpenAL source name, 0 when silent
  ClipHandle clip_;
  float volume_ = 1.0f;
  float outputGain_ = 1.0f;
  float tone_ = 1.0f;
  float pitch_ = 1.0f;
  bool looping_ = false;
  bool spatial_ = false;
  glm::vec3 position_{0.0f};
  float referenceDistance_ = 5.0f;
  float maxDistance_ = 500.0f;
  Hold hold_ = Hold::None;
  float settleLeft_ = 0.0f;  // real seconds until the hold's next step
  // Silent playback: the source's own clock.
  bool silentPlaying_ = false;
  bool silentPaused_ = false;
  float silentTime_ = 0.0f;
};

}  // namespace outrider
