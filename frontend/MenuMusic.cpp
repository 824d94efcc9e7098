/*
 * Leaves a source that is already playing alone, so a repeated call does not restart the track;
 * returns the object even with music off.
 */
#include "frontend/MenuMusic.h"

#include "audio/MusicManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"

namespace outrider {

SceneObject* startMenuMusic(Runtime& runtime) {
  SceneObject* music = runtime.findByTag("Music");
  if (!music || !MusicManager::musicEnabled) return music;
  AudioSource* source = music->find<AudioSource>();
  if (source && !source->isPlaying()) source->play();
  return music;
}

}  // namespace outrider
