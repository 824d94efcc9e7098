/*
 * Turns one reading per physics step into a verdict, testing first for a crash in progress, then
 * for a new impact, then for time spent stuck. Each of these can return early, so a safe point is
 * saved only on a step that passes them all. The caller moves the bike itself and then calls
 * restart.
 */
#include "motorbike/BikeRecovery.h"

#include <cmath>

#include "motorbike/Drivetrain.h"

namespace outrider {

namespace {
constexpr float kSaveEvery = 0.5f;
constexpr size_t kPointsKept = 8;
constexpr size_t kPointsBack = 3;  // 1.5 s at one point every half second
constexpr float kSafeUp = 0.9f;    // cos 25 degrees
constexpr float kUprightEnough = 0.5f;  // cos 60 degrees: beyond it the bike lies on its side
}  // namespace

BikeRecovery::Verdict BikeRecovery::step(const Reading& r, float dt) {
  const float up = (r.rotation * glm::vec3(0.0f, 1.0f, 0.0f)).y;
  std::optional<glm::vec3> last = lastVelocity_;
  lastVelocity_ = r.velocity;

  if (r.crashed) {
    crashed_ += dt;
    if (crashed_ < kCrashSeconds) return Verdict::Ride;
    return Verdict::PutBack;
  }
  crashed_ = 0.0f;

  if (last) {
    // Free fall cancels out to zero here. Losing 21 m/s across the ground makes 56.7 speed units,
    // just over the wall limit.
    const glm::vec3 change = (r.velocity - *last - r.gravity * dt) * drive::kSpeedUnitsPerMetre;
    const float across = glm::length(glm::vec2(change.x, change.z));
    if (across > kWallImpact || (up < kTiltedUp && glm::length(change) > kTiltedImpact)) return Verdict::Crash;
  }

  const bool stuck = (!r.frontContact && !r.rearContact) || up < kUprightEnough || r.underCourse;
  stuck_ = stuck ? stuck_ + dt : 0.0f;
  if (stuck_ >= kStuckSeconds) return Verdict::PutBack;

  sinceSaved_ += dt;
  if (r.frontContact && r.rearContact && up > kSafeUp && !r.underCourse && sinceSaved_ >= kSaveEvery) {
    sinceSaved_ = 0.0f;
    const glm::vec3 forward = r.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    points_.push_back({r.position, glm::degrees(std::atan2(forward.x, forward.z))});
    if (points_.size() > kPointsKept) points_.pop_front();
  }
  return Verdict::Ride;
}

std::optional<SafePoint> BikeRecovery::safePoint() const {
  if (points_.empty()) return std::nullopt;
  // With 8 points this picks index 4, three older than the newest; with only 2 it settles for the
  // oldest, index 0.
  const size_t back = std::min(kPointsBack, points_.size() - 1);
  return points_[points_.size() - 1 - back];
}

// The safe points are kept. Forgetting the last velocity stops the jump in speed from a teleport
// being taken for an impact.
void BikeRecovery::restart() {
  lastVelocity_.reset();
  stuck_ = 0.0f;
  crashed_ = 0.0f;
  sinceSaved_ = 0.0f;
}

}  // namespace outrider
