#pragma once
// Where the player hears from: put one on the camera. The first active one
// wins; with none, the object tagged "MainCamera" hears.

#include "platform/core/Component.h"

namespace outrider {

class AudioSystem;

class AudioListener : public Component {
 public:
  float volume = 1.0f;  // the whole game's loudness, 0..1

  ~AudioListener() override;
  void onCreate() override;

 private:
  friend class AudioSystem;
  AudioSystem* system_ = nullptr;
};

}  // namespace outrider
