/*
 * Recognises a scene's mode by which level manager component it holds.
 */
#include "app/RunMode.h"

#include "combat/WeaponRangeManager.h"
#include "levels/GameManagerStandardLevel.h"
#include "levels/PointRunManager.h"
#include "levels/arena/GameManagerFightMode.h"
#include "levels/training/GameManagerTrainingArea.h"
#include "levels/transport/GameManagerTransport.h"
#include "platform/core/Runtime.h"

namespace outrider {

// The first manager found decides, and the indices rely on the order of kRunModes. The returned
// view points at constant text, so callers such as LastRunKeeper may hold it across scenes.
std::optional<std::string_view> runModeOf(const Runtime& runtime) {
  if (runtime.findComponent<PointRunManager>()) return kRunModes[0];
  if (runtime.findComponent<GameManagerStandardLevel>()) return kRunModes[1];
  if (runtime.findComponent<GameManagerFightMode>()) return kRunModes[2];
  if (runtime.findComponent<GameManagerTrainingArea>()) return kRunModes[3];
  if (runtime.findComponent<GameManagerTransport>()) return kRunModes[4];
  if (runtime.findComponent<WeaponRangeManager>()) return kRunModes[5];
  return std::nullopt;
}

}  // namespace outrider
