/*
 * Registers the listener component and enrols each instance with the audio system from onCreate
 * until its destructor.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<AudioListener> audioListenerRegistration("AudioListener", [](ComponentDefinition<AudioListener>& d) {
  d.field("volume", &AudioListener::volume);
});
}  // namespace

AudioListener::~AudioListener() {
  // Null when onCreate never ran, or when the system went first and cleared it.
  if (system_) system_->detach(*this);
}

void AudioListener::onCreate() {
  system_ = &runtime().service<AudioSystem>();
  system_->attach(*this);
}

}  // namespace outrider
