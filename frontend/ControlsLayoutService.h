#pragma once
// Puts the player's controls layout (see ControlsLayout) on every HUD: when a
// scene has loaded and whenever the settings change (the editor opened from a
// pause moves the buttons under it). A stored layout that is damaged or does
// not fit leaves every HUD as its scene has it, told once per session.

#include <optional>
#include <vector>

#include "frontend/ControlsLayout.h"
#include "platform/core/Ref.h"
#include "platform/core/RuntimeService.h"
#include "platform/ui/RectPlacement.h"

namespace outrider {

class SceneObject;
class StoreService;

class ControlsLayoutService : public RuntimeService {
 public:
  explicit ControlsLayoutService(Runtime& runtime);

  // The stored layout when it can be used.
  std::optional<ControlsLayout> stored();

  void onSceneLoaded() override;
  void onFrameStart() override;
  void onSceneUnload() override { sceneDefaults_.clear(); }

 private:
  void apply();
  // Each control's placement as its scene has it, kept at the first apply: a
  // reset in the editor puts them back without a reload.
  struct ScenePlacement {
    Ref<SceneObject> control;
    Anchor anchor;
    glm::vec2 position, size;
  };
  std::vector<ScenePlacement> sceneDefaults_;
  StoreService& store_;  // kept: every frame looks at its settings version
  int appliedVersion_ = -1;
  bool toldRejected_ = false;
};

}  // namespace outrider
