#pragma once
// A sound on a scene object: a clip from the clip library by name, volume,
// pitch, looping, and whether it is heard from the object's place (spatial).
//
// The fields are scene data; at run time change them through the setters so
// the sound follows at once (direct writes reach it at the end of the frame).
// A spatial source follows its object. A source on an inactive object or
// switched off stops; one that comes back on with playOnCreate starts again.
// Its group's volume (the player's settings) comes on top of its own.

#include <memory>
#include <string>

#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundGroup.h"
#include "platform/core/Component.h"

namespace outrider {

class AudioSystem;
class SoundSource;

class AudioSource : public Component {
 public:
  std::string clip;           // a name in the clip library; empty: no sound
  float volume = 1.0f;        // 0..1
  float pitch = 1.0f;         // playback speed; 2 is an octave up
  bool loop = false;
  bool playOnCreate = false;  // start at the end of the frame the source is created in, and when it comes back on
  bool spatial = false;       // heard from the object's position (mono clips), else flat at full volume
  float minDistance = 5.0f;   // metres of full volume around a spatial source
  float maxDistance = 500.0f; // no further fall-off beyond this
  SoundGroup group = SoundGroup::Effects;  // "music" for level and menu music: the player sets its volume apart
  float tone = 1.0f;          // 0..1: 1 as made, lower is duller (highs down, by 26 dB at 0)

  AudioSource();
  ~AudioSource() override;

  void onCreate() override;
  void onDestroy() override;

  // Starts the clip from its beginning (also when it is playing). Does nothing
  // on an inactive object or a switched-off source. A clip still being made
  // starts as soon as it is ready, and counts as playing meanwhile.
  void play();
  void stop();
  // Holds the sound in place and carries on from there; play() starts over.
  void pause();
  void resume();
  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the clip.
  float playbackTime() const;

  void setClip(const std::string& name);
  // A clip made in code, outside the library; `clip` takes its name.
  void setClip(ClipHandle made);
  // The clip in use, null when none.
  ClipHandle currentClip() const;
  void setVolume(float value);
  void setPitch(float value);
  void setLoop(bool value);
  void setSpatial(bool value);
  void setTone(float value);

  // The device-level sound behind this source (tests and tools read it).
  SoundSource& sound() const;

 private:
  friend class AudioSystem;
  // Brings the sound in line with the fields and the object; called by the
  // system at the end of each frame and before every play.
  void sync();
  void applySettings(SoundSource& s);

  AudioSystem* system_ = nullptr;
  size_t systemSlot_ = 0;  // where the system keeps it, so leaving costs no search
  mutable std::unique_ptr<SoundSource> sound_;
  std::string appliedClip_;
  bool clipComing_ = false;    // `clip` is being made on the worker
  bool playWhenReady_ = false;  // play() came while it was
  bool wasLive_ = false;
};

}  // namespace outrider
