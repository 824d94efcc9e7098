#pragma once
// The real test track with the game's own bike, stepped at 60 frames a second.

#include <filesystem>

#include <glm/glm.hpp>

#include "motorbike/BikeControl.h"
#include "platform/core/Runtime.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"

namespace outrider::testing {

class TrackRun {
 public:
  TrackRun() : runtime_(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true}) {
    runtime_.loadScene("TestTrack");
    bike = runtime_.findByName("Motorbike")->find<BikeControl>();
    body = bike->object().find<RigidBody>();
    seconds(1.0f);  // settle on the wheels
  }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) runtime_.frame(1.0f / 60.0f);
  }
  // Runs until `done` holds, at most `limit` seconds; returns the seconds it took (or -1).
  template <class Done>
  float until(Done done, float limit) {
    for (int i = 0; i < static_cast<int>(limit * 60.0f); ++i) {
      runtime_.frame(1.0f / 60.0f);
      if (done()) return (i + 1) / 60.0f;
    }
    return -1.0f;
  }
  float up() { return (body->rotation() * glm::vec3(0, 1, 0)).y; }
  bool bothWheelsDown() {
    return bike->wheels[0].collider->groundHit().has_value() && bike->wheels[1].collider->groundHit().has_value();
  }
  bool upright() { return up() > 0.95f; }

  Runtime runtime_;
  BikeControl* bike = nullptr;
  RigidBody* body = nullptr;
};

}  // namespace outrider::testing
