#pragma once
// A push platform: its surface texture scrolls to show the way, and its trigger
// volume pushes the bike along the platform's forward axis, once per physics
// step for each bike collider inside.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/render/MeshView.h"

namespace outrider {

class PlatformWithAddForce : public Component {
 public:
  float forceToAdd = 100.0f;  // N along forward
  Ref<MeshView> rendererToScrollTexture;
  float scrollSpeed = 0.5f;  // texture offset per second along u
  Ref<SceneObject> player;
  glm::vec2 offset{0.0f};  // only x moves, wrapped into [0, 2)

  void onFirstFrame() override;
  void onFrame() override;
  void onVolumeStay(Collider& other) override;
};

}  // namespace outrider
