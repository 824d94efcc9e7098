/*
 * Registers the component's name and its clip list; choosing and playing clips happens elsewhere.
 */
#include "audio/SoundClipArray.h"

#include "platform/core/ComponentDefinition.h"

namespace outrider {

namespace {
const ComponentRegistration<SoundClipArray> soundClipArrayRegistration("SoundClipArray", [](ComponentDefinition<SoundClipArray>& d) {
  d.field("audioClips", &SoundClipArray::audioClips);
});
}  // namespace

}  // namespace outrider
