#pragma once
// A shot sound starts again from its beginning at every shot, so quick fire is heard shot by shot.

#include "platform/audio/AudioSource.h"

namespace outrider {

inline void restartShotSound(AudioSource* sound) {
  if (!sound) return;
  sound->stop();
  sound->play();
}

}  // namespace outrider
