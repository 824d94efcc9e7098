#pragma once
// A player for whole-scene tests who rides only through the on-screen buttons:
// each frame it reads where the bike is and points, and holds or lets go of
// the driving buttons with pointer presses, as a thumb would. It knows nothing
// of the level it plays; the test gives it points to ride to.
//
// Fingers it uses are pointer ids from 40 up, so they never meet a replayed
// timeline's pointers. Other controls (fire, nitro, panel buttons) can be held
// or tapped by name in the same way.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace outrider {
class BikeControl;
class Runtime;
}  // namespace outrider

namespace outrider::testing {

// How a drive is ridden.
struct Riding {
  float arriveRadius = 3.0f;      // metres, on the ground plane
  float cruiseSpeed = 60.0f;      // speed units held on the way
  float cornerSpeed = 22.0f;      // held while the target is well off the nose
  float steerDeadband = 5.0f;     // degrees either side ridden straight
  float timeoutSeconds = 60.0f;   // a drive gives up after this much game time
};

// How a fight is fought: from a ground the player keeps to (a square round
// `ground`), turning the bike's nose onto the nearest target at a crawl.
struct Fighting {
  glm::vec3 ground{0.0f};
  float groundHalfSize = 15.0f;   // m
  float crawlSpeed = 9.0f;        // speed units while turning onto a target
  float aimCone = 8.0f;           // degrees either side of the nose: fire
  float gunRange = 120.0f;        // m
  float spreadRange = 35.0f;      // m
  // A target closer than turnRoom and further off the nose than wideAngle
  // cannot be turned onto (it stays inside the turning circle): ride away
  // from it at roomSpeed until it is roomDistance off, then turn back.
  float turnRoom = 8.0f;          // m
  float wideAngle = 60.0f;        // degrees
  float roomDistance = 14.0f;     // m
  float roomSpeed = 20.0f;        // speed units
  float timeoutSeconds = 120.0f;  // a fight gives up after this much game time
};

class ScriptedPlayer {
 public:
  // Plays the scene loaded now; runs its first frame.
  explicit ScriptedPlayer(Runtime& runtime, float frameSeconds = 1.0f / 60.0f);
  ~ScriptedPlayer();
  ScriptedPlayer(const ScriptedPlayer&) = delete;
  ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

  // Rides until the bike is within arriveRadius of point (true), the run ends
  // (see endWhen) or the time is up (false). Keeps rolling on arrival.
  bool rideTo(const glm::vec3& point, const Riding& riding = {});
  // Rides to point and brakes to a standstill there.
  bool stopAt(const glm::vec3& point, const Riding& riding = {});
  // Rides through each point in turn; true when the last one is reached.
  bool follow(const std::vector<glm::vec3>& route, const Riding& riding = {});
  // Brakes until the bike stands, then lets go of every button.
  bool stop(float timeoutSeconds = 10.0f);
  // Lets the game run with the buttons as they are held now, also after the
  // run is over (panels, adverts).
  void wait(float seconds);

  // Fights what `targets` lists, read from the scene every frame (enemies
  // still standing), with the gun, the spread and missile volleys. True once
  // the list is empty; false when the run ends (see endWhen) or time is up.
  bool fight(const std::function<std::vector<glm::vec3>()>& targets, const Fighting& fighting = {});

  // Closes an advert on screen with its close button, once it shows; true
  // when none is left up.
  bool closeAdvert(float timeoutSeconds = 10.0f);

  // Any on-screen control by name, path, component type or "Component.Operation".
  // False when no shown control matches.
  bool hold(std::string_view control, bool held);
  bool tap(std::string_view control);
  void releaseAll();

  // Runs before the steering every frame (aiming, firing).
  void eachFrame(std::function<void()> action) { eachFrame_ = std::move(action); }
  // A drive ends early, with false, once this holds (the level is over).
  void endWhen(std::function<bool()> ended) { ended_ = std::move(ended); }

  BikeControl& bike() const;
  glm::vec3 bikePosition() const;
  float secondsPlayed() const { return secondsPlayed_; }

 private:
  void frame();
  void steer(int direction);  // -1 left, 0 straight, 1 right
  void steerTowards(const glm::vec3& point, float wantedSpeed);
  void fireAt(const glm::vec3& target, const Fighting& fighting);
  void holdSpeed(float wantedSpeed);
  void rideAway(float headingError, float speed);
  bool ended() const { return ended_ && ended_(); }
  std::optional<glm::vec2> findControl(std::string_view control) const;
  float distanceTo(const glm::vec3& point) const;

  Runtime& runtime_;
  float frameSeconds_;
  Riding riding_;  // of the drive under way
  float secondsPlayed_ = 0.0f;
  // Held controls: name -> pointer id and where it went down.
  struct Finger {
    int id;
    glm::vec2 at;
  };
  std::map<std::string, Finger, std::less<>> held_;
  int nextFinger_ = 40;
  // Stuck against something: reverse out for a moment.
  float stuckSeconds_ = 0.0f;
  float reversingSeconds_ = 0.0f;
  bool makingRoom_ = false;  // riding away from a target too close to turn onto
  std::function<void()> eachFrame_;
  std::function<bool()> ended_;
};

}  // namespace outrider::testing
