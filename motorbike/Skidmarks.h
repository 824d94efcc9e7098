#pragma once
// One per level: the ring buffer of skid-mark sections and the single ribbon
// mesh drawn from it (world coordinates). It gives every wheel collider of the
// scene a WheelSkidmarks, which adds sections while its wheel slides sideways.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "motorbike/SkidmarkBuffer.h"
#include "platform/core/Component.h"

namespace outrider {

class DynamicMesh;

class Skidmarks : public Component {
 public:
  int32_t maxMarks = 1024;     // sections in the ring buffer
  float markWidth = 0.275f;    // metres
  float groundOffset = 0.02f;  // lift above the ground along its normal
  float minDistance = 0.1f;    // carried, not used
  int32_t indexShift = 0;      // carried, not used
  int32_t numMarks = 0;        // sections ever added
  std::vector<markSection> skidmarks;
  bool updated = false;
  bool skidmake = false;

  void onCreate() override;
  void onFirstFrame() override;
  void onAfterFrame() override;

  // Adds a section; returns its number, or -1 when nothing was added.
  int32_t AddSkidMark(const glm::vec3& pos, const glm::vec3& normal, float intensity, int32_t lastIndex);

 private:
  void rebuildMesh();
  SkidmarkMesh scratch_;
};

}  // namespace outrider
