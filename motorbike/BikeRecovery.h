#pragma once
// Keeps the bike from staying stuck: notices a crash (a hard hit, or a landing
// on its side or roof) and the ways a bike can get stuck (no wheel on the
// ground, lying on its side or upside down, under the course), and remembers
// where it last rode safely, so the bike can be put back there upright.
//
// Thresholds, in speed units (m/s x 2.7):
//   crash     the velocity changes by more than 55 in one step, not counting
//             gravity and only across the ground (a wall; a hard landing on the
//             wheels is the suspension's), or by more than 16 in any direction
//             while the bike is more than 70 degrees off upright
//   put back  2.5 s after a crash, or after 3 s stuck
// Safe points: every half second while both wheels touch, the bike is within
// 25 degrees of upright and not crashed; the one put back to is about a
// second and a half older than the newest, so not right in front of the wall.

#include <deque>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace outrider {

struct SafePoint {
  glm::vec3 position{0.0f};
  float heading = 0.0f;  // degrees about the world's up axis
};

class BikeRecovery {
 public:
  // What the bike is doing in this physics step.
  struct Reading {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 velocity{0.0f};  // m/s
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    bool frontContact = false;
    bool rearContact = false;
    bool underCourse = false;  // solid ground above it, none it stands on
    bool crashed = false;
  };
  enum class Verdict { Ride, Crash, PutBack };

  static constexpr float kWallImpact = 55.0f;
  static constexpr float kTiltedImpact = 16.0f;
  static constexpr float kTiltedUp = 0.34f;  // cos 70 degrees
  static constexpr float kCrashSeconds = 2.5f;
  static constexpr float kStuckSeconds = 3.0f;

  Verdict step(const Reading& reading, float dt);
  // Where to put the bike back, if it has ridden safely anywhere yet.
  std::optional<SafePoint> safePoint() const;
  // After the bike is put back (or teleported by the game): time and impacts start afresh.
  void restart();

  float stuckSeconds() const { return stuck_; }

 private:
  std::optional<glm::vec3> lastVelocity_;
  float stuck_ = 0.0f;
  float crashed_ = 0.0f;
  float sinceSaved_ = 0.0f;
  std::deque<SafePoint> points_;
};

}  // namespace outrider
