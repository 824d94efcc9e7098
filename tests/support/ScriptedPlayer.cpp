#include "support/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "motorbike/BikeControl.h"
#include "platform/ads/HouseAdsService.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/core/Transform.h"
#include "platform/input/InputService.h"
#include "platform/ui/UiService.h"

namespace outrider::testing {

namespace {
// Below this the bike counts as standing (speed units).
constexpr float kStanding = 1.0f;
// Throttle held this long below a crawl: the bike is against something.
constexpr float kCrawl = 4.0f;
constexpr float kStuckAfter = 1.5f;
constexpr float kReverseFor = 1.2f;
// Closer than this (m) and well off the nose, a point is turned onto at this speed (speed units).
constexpr float kTightTurnDistance = 12.0f;
constexpr float kTightTurnSpeed = 12.0f;

glm::vec2 flat(const glm::vec3& v) { return {v.x, v.z}; }

// Degrees from the bike's nose to the target, positive to the right.
float headingError(const glm::vec3& forward, const glm::vec3& toTarget) {
  const glm::vec2 f = flat(forward), d = flat(toTarget);
  return glm::degrees(std::atan2(f.y * d.x - f.x * d.y, f.x * d.x + f.y * d.y));
}
}  // namespace

// A player sees the first picture before touching it: controls find the bike
// at their first frame, and a press before that would drive nothing.
ScriptedPlayer::ScriptedPlayer(Runtime& runtime, float frameSeconds) : runtime_(runtime), frameSeconds_(frameSeconds) {
  frame();
}

ScriptedPlayer::~ScriptedPlayer() = default;

BikeControl& ScriptedPlayer::bike() const {
  SceneObject* player = runtime_.findByTag("Player");
  BikeControl* found = player ? player->find<BikeControl>() : nullptr;
  if (!found) throw std::runtime_error("the scene has no bike tagged Player");
  return *found;
}

glm::vec3 ScriptedPlayer::bikePosition() const { return bike().transform().position(); }

float ScriptedPlayer::distanceTo(const glm::vec3& point) const {
  return glm::distance(flat(bikePosition()), flat(point));
}

bool ScriptedPlayer::hold(std::string_view control, bool held) {
  InputService& input = runtime_.service<InputService>();
  auto found = held_.find(control);
  if (!held) {
    if (found == held_.end()) return true;
    input.queue(PointerInput{PointerPhase::Up, found->second.id, found->second.at});
    held_.erase(found);
    return true;
  }
  if (found != held_.end()) return true;
  const std::optional<glm::vec2> at = findControl(control);
  if (!at) return false;
  const Finger finger{nextFinger_++, *at};
  input.queue(PointerInput{PointerPhase::Down, finger.id, finger.at});
  held_.emplace(std::string(control), finger);
  return true;
}

// The interface's controls, and the close button of an advert over them.
std::optional<glm::vec2> ScriptedPlayer::findControl(std::string_view control) const {
  if (auto at = runtime_.service<UiService>().findControl(control)) return at;
  if (auto* adverts = runtime_.findService<HouseAdsService>()) return adverts->findControl(control);
  return std::nullopt;
}

bool ScriptedPlayer::closeAdvert(float timeoutSeconds) {
  auto* adverts = runtime_.findService<HouseAdsService>();
  for (float t = 0.0f; adverts && adverts->advertShown() && t < timeoutSeconds; t += frameSeconds_) {
    if (adverts->closeButtonShown()) tap(HouseAdsService::kCloseControlName);
    else frame();
  }
  return !adverts || !adverts->advertShown();
}

bool ScriptedPlayer::tap(std::string_view control) {
  if (!hold(control, true)) return false;
  frame();
  hold(control, false);
  frame();
  return true;
}

void ScriptedPlayer::releaseAll() {
  while (!held_.empty()) hold(held_.begin()->first, false);
}

void ScriptedPlayer::frame() {
  runtime_.frame(frameSeconds_);
  secondsPlayed_ += frameSeconds_;
  // A finger whose control went away (a scene load, a hidden panel) is lifted,
  // so holding that control again presses it afresh.
  InputService& input = runtime_.service<InputService>();
  std::erase_if(held_, [&](const auto& entry) {
    const Finger& finger = entry.second;
    if (input.pointerHeld(finger.id) && input.pointerControl(finger.id)) return false;
    input.queue(PointerInput{PointerPhase::Up, finger.id, finger.at});
    return true;
  });
}

void ScriptedPlayer::wait(float seconds) {
  for (float waited = 0.0f; waited < seconds; waited += frameSeconds_) frame();
}

void ScriptedPlayer::holdSpeed(float wantedSpeed) {
  const float speed = bike().speed;
  hold("AccelerateButton", speed < wantedSpeed);
  // Braking from a stand would reverse; only brake off real excess speed.
  hold("BrakeButton", speed > wantedSpeed + 12.0f && speed > 10.0f);
}

// Both steering buttons set the same steering: the one let go must go up
// before the other goes down, or its release would straighten the bike.
void ScriptedPlayer::steer(int direction) {
  if (direction <= 0) hold("RightButton", false);
  if (direction >= 0) hold("LeftButton", false);
  if (direction > 0) hold("RightButton", true);
  if (direction < 0) hold("LeftButton", true);
}

// Puts the target behind the bike and rides on from it.
void ScriptedPlayer::rideAway(float headingError, float speed) {
  const float away = headingError > 0.0f ? headingError - 180.0f : headingError + 180.0f;
  steer(away > riding_.steerDeadband ? 1 : away < -riding_.steerDeadband ? -1 : 0);
  holdSpeed(speed);
}

void ScriptedPlayer::steerTowards(const glm::vec3& point, float wantedSpeed) {
  BikeControl& b = bike();
  const float error = headingError(b.transform().forward(), point - b.transform().position());

  if (reversingSeconds_ > 0.0f) {
    // Backing out turns the nose the other way: steer against the error.
    reversingSeconds_ -= frameSeconds_;
    hold("AccelerateButton", false);
    hold("BrakeButton", true);
    steer(error < 0.0f ? 1 : -1);
    if (reversingSeconds_ <= 0.0f) hold("BrakeButton", false);
    return;
  }

  steer(error > riding_.steerDeadband ? 1 : error < -riding_.steerDeadband ? -1 : 0);
  float corner = std::fabs(error) > 35.0f ? riding_.cornerSpeed : wantedSpeed;
  // A point close beside the bike lies inside its turning circle at corner
  // speed (it would circle it for good): tighten the turn at a crawl.
  if (std::fabs(error) > 60.0f && distanceTo(point) < kTightTurnDistance) corner = std::min(corner, kTightTurnSpeed);
  holdSpeed(std::min(corner, wantedSpeed));

  stuckSeconds_ = held_.contains("AccelerateButton") && b.speed < kCrawl ? stuckSeconds_ + frameSeconds_ : 0.0f;
  if (stuckSeconds_ > kStuckAfter) {
    stuckSeconds_ = 0.0f;
    reversingSeconds_ = kReverseFor;
  }
}

bool ScriptedPlayer::rideTo(const glm::vec3& point, const Riding& riding) {
  riding_ = riding;
  for (float t = 0.0f; t < riding.timeoutSeconds; t += frameSeconds_) {
    if (ended()) return false;
    if (distanceTo(point) <= riding.arriveRadius) return true;
    if (eachFrame_) eachFrame_();
    // Slow in the last metres so the point is not overshot in a wide circle.
    const float near = riding.cornerSpeed + distanceTo(point) * 2.0f;
    steerTowards(point, std::min(riding.cruiseSpeed, near));
    frame();
  }
  return false;
}

bool ScriptedPlayer::stopAt(const glm::vec3& point, const Riding& riding) {
  // Come in slowly, so the braking run ends near the point.
  Riding slow = riding;
  slow.cornerSpeed = std::min(riding.cornerSpeed, 12.0f);
  return rideTo(point, slow) && stop();
}

bool ScriptedPlayer::follow(const std::vector<glm::vec3>& route, const Riding& riding) {
  for (const glm::vec3& point : route)
    if (!rideTo(point, riding)) return false;
  return true;
}

bool ScriptedPlayer::fight(const std::function<std::vector<glm::vec3>()>& targets, const Fighting& fighting) {
  riding_ = Riding{};
  riding_.cornerSpeed = fighting.crawlSpeed;
  riding_.steerDeadband = fighting.aimCone * 0.5f;
  makingRoom_ = false;
  for (float t = 0.0f; t < fighting.timeoutSeconds && !ended(); t += frameSeconds_) {
    const std::vector<glm::vec3> left = targets();
    if (left.empty()) {
      releaseAll();
      return true;
    }
    const glm::vec3 target = *std::min_element(
        left.begin(), left.end(), [&](const glm::vec3& a, const glm::vec3& b) { return distanceTo(a) < distanceTo(b); });
    if (eachFrame_) eachFrame_();
    const glm::vec3 off = bikePosition() - fighting.ground;
    const bool onGround = std::fabs(off.x) < fighting.groundHalfSize && std::fabs(off.z) < fighting.groundHalfSize;
    const Transform& pose = bike().transform();
    const float error = headingError(pose.forward(), target - pose.position());
    const bool aimed = std::fabs(error) < fighting.aimCone;
    const float distance = distanceTo(target);
    if (makingRoom_ && (distance > fighting.roomDistance || !onGround))
      makingRoom_ = false;
    else if (!makingRoom_ && distance < fighting.turnRoom && std::fabs(error) > fighting.wideAngle)
      makingRoom_ = true;
    if (!onGround) {
      steerTowards(fighting.ground, fighting.crawlSpeed);
    } else if (makingRoom_) {
      rideAway(error, fighting.roomSpeed);
    } else if (aimed) {
      steer(0);
      holdSpeed(0.0f);  // on target: hold still and let the guns work
    } else {
      steerTowards(target, fighting.crawlSpeed);
    }
    fireAt(aimed ? target : glm::vec3(1e6f), fighting);
    frame();
  }
  releaseAll();
  // The last defeat may end the run in the same frame.
  return targets().empty();
}

// Holds the gun and the spread while the target is on the nose and in their
// reach, and taps a missile volley whenever the button is back.
void ScriptedPlayer::fireAt(const glm::vec3& target, const Fighting& fighting) {
  const float distance = distanceTo(target);
  hold("ShootButton", distance < fighting.gunRange);
  hold("Shoot3Button", distance < fighting.spreadRange);
  const bool volley = distance < fighting.gunRange && !held_.contains("ShootMissileButton");
  hold("ShootMissileButton", volley);
}

bool ScriptedPlayer::stop(float timeoutSeconds) {
  hold("AccelerateButton", false);
  steer(0);
  bool stood = false;
  for (float t = 0.0f; t < timeoutSeconds && !ended(); t += frameSeconds_) {
    if (eachFrame_) eachFrame_();
    if ((stood = bike().speed < kStanding)) break;
    // Let go before the brake turns into reverse.
    hold("BrakeButton", bike().speed > 4.0f);
    frame();
  }
  releaseAll();
  frame();
  return stood;
}

}  // namespace outrider::testing
