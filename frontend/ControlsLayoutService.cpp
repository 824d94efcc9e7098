/*
 * Applies the stored layout to the scene's controls, and puts their scene placements back when
 * there is no usable one. Loading a scene applies it outright, while each frame start does so only
 * if the settings version has moved on. The first pass over a control records its placement before
 * changing it, and unloading the scene drops those records.
 */
#include "frontend/ControlsLayoutService.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/store/StoreService.h"
#include "platform/ui/RectPlacement.h"

namespace outrider {

ControlsLayoutService::ControlsLayoutService(Runtime& runtime)
    : RuntimeService(runtime, ServiceSlot::Other), store_(runtime.service<StoreService>()) {}

std::optional<ControlsLayout> ControlsLayoutService::stored() {
  const std::string& text = store_.settings().controlsLayout;
  if (text.empty()) return std::nullopt;  // the default, never changed
  std::string problem;
  std::optional<ControlsLayout> layout = ControlsLayout::read(text, problem);
  // The flag is never cleared, so later rejections are silent even if the reason differs.
  if (!layout && !toldRejected_) {
    toldRejected_ = true;
    std::fprintf(stderr, "outrider: the stored controls layout is not used (%s): the default layout stays\n",
                 problem.c_str());
    runtime().events().log("settings.layout-rejected", {{"problem", problem}});
  }
  return layout;
}

void ControlsLayoutService::onSceneLoaded() { apply(); }

void ControlsLayoutService::onFrameStart() {
  if (store_.settingsVersion() != appliedVersion_) apply();
}

void ControlsLayoutService::apply() {
  // Recorded before the layout is read, so a rejected one is not parsed again each frame until the
  // settings change.
  appliedVersion_ = store_.settingsVersion();
  const std::optional<ControlsLayout> layout = stored();
  for (const auto& object : runtime().allObjects()) {
    RectPlacement* placement = object->isDestroyed() ? nullptr : object->find<RectPlacement>();
    if (!placement) continue;
    for (const auto& component : object->components()) {
      if (!ControlsLayout::isControl(component->typeName())) continue;
      Ref<SceneObject> control(object.get());
      auto known = std::find_if(sceneDefaults_.begin(), sceneDefaults_.end(),
                                [&](const ScenePlacement& entry) { return entry.control == control; });
      // Only the first pass may record a placement; a later one would save the player's layout as
      // the scene's default.
      if (known == sceneDefaults_.end())
        known = sceneDefaults_.insert(sceneDefaults_.end(),
                                      {control, placement->anchor, placement->position, placement->size});
      if (const Rect2D* rect = layout ? layout->find(component->typeName()) : nullptr) {
        ControlsLayout::anchorAt(*placement, *rect);
      } else {
        // All three values go back together, since anchorAt() changes the anchor as well as
        // position and size.
        placement->anchor = known->anchor;
        placement->position = known->position;
        placement->size = known->size;
      }
    }
  }
}

}  // namespace outrider
