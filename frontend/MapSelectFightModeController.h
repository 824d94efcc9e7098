#pragma once
// The fight arena's map screen: a card per map, and back to the enemy count.

#include "platform/core/Component.h"

namespace outrider {

class MapSelectFightModeController : public Component {
 public:
  Ref<SceneObject> loadingScreen;

  void PlayFightMap1();
  void PlayFightMap2();
  void BackToEnemyNumSelect();

 private:
  void play(const char* map);
};

}  // namespace outrider
