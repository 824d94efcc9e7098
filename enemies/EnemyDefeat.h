#pragma once
// What both enemy health components do alike: show the remaining fraction on
// the bar's fill, and end a defeat (bar emptied and hidden at once, the enemy
// leaving 3 s later, its defeat sound where it fell).

#include "audio/SoundClipArray.h"
#include "platform/core/Component.h"

namespace outrider {

// The fill's x scale shows the remaining fraction.
void setHealthFill(SceneObject* fill, float fraction);

// `health` must offer the operation "DeactivateObject".
void finishDefeat(Component& health, SceneObject* fill, SoundClipArray* defeatSoundClips);

}  // namespace outrider
