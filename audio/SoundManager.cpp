/*
 * Registers a component without fields, hence the nullptr, that plays its object's AudioSource
 * once, if there is one.
 */
#include "audio/SoundManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/SceneObject.h"

namespace outrider {

namespace {
const ComponentRegistration<SoundManager> soundManagerRegistration("SoundManager", nullptr);
}  // namespace

void SoundManager::onFirstFrame() {
  if (auto* source = object().find<AudioSource>()) source->play();
}

}  // namespace outrider
