#pragma once
// The real test track with the game's own bike, stepped at 60 frames a second.
// A listening run mixes its sound into memory, for tests of what is heard.

#include <filesystem>

#include <glm/glm.hpp>

#include "motorbike/BikeControl.h"
#include "platform/core/Runtime.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "support/MixedSound.h"

namespace outrider::testing {

class TrackRun {
 public:
  explicit TrackRun(bool listening = false)
      : runtime_(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true}) {
    if (listening) audio = &listenTo(runtime_);
    runtime_.loadScene("TestTrack");
    bike = runtime_.findByName("Motorbike")->find<BikeControl>();
    body = bike->object().find<RigidBody>();
    seconds(1.0f);  // settle on the wheels
  }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) runtime_.frame(1.0f / 60.0f);
  }
  // Rides on for s seconds and returns what was heard meanwhile (listening runs).
  std::vector<float> listen(float s) {
    if (audio) heard(*audio);
    seconds(s);
    return audio ? heard(*audio) : std::vector<float>{};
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
  AudioSystem* audio = nullptr;
};

}  // namespace outrider::testing
