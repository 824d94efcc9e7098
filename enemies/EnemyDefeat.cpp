#include "enemies/EnemyDefeat.h"

#include "audio/Sounds.h"
#include "platform/core/SceneObject.h"

namespace outrider {

void setHealthFill(SceneObject* fill, float fraction) {
  if (fill) fill->transform().setLocalScale({fraction, 1.0f, 1.0f});
}

void finishDefeat(Component& health, SceneObject* fill, SoundClipArray* defeatSoundClips) {
  setHealthFill(fill, 0.0f);
  // The fill's grandparent is the bar's root: the bar disappears at once.
  if (fill && fill->parent() && fill->parent()->parent()) fill->parent()->parent()->setShown(false);
  health.callLater("DeactivateObject", 3.0f);
  if (defeatSoundClips && Sounds::Instance)
    Sounds::Instance->PlayEnemyDefeatSound(health.transform().position(), *defeatSoundClips);
}

}  // namespace outrider
