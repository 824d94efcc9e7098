#pragma once
// Makes the drawn hills solid: fills the TerrainCollider on its object with
// the heights of the Terrain on the same object, sampled at the drawn grid's
// corners. Put it before the collider in the object's components, so the
// collider starts with the heights.

#include "platform/core/Component.h"

namespace outrider {

class TerrainGround : public Component {
 public:
  void onCreate() override;
};

}  // namespace outrider
