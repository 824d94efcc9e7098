#pragma once
// The player's motorbike: a rigid body on two wheel colliders that it makes
// itself on creation, a geared drivetrain, nitro, and a drawn lean and wheelie
// while the rigid body is held upright. The rules live in Drivetrain.h; this
// component reads the input, talks to the physics and draws the bike.

#include <array>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "motorbike/BikeRecovery.h"
#include "motorbike/BikeSetting.h"
#include "motorbike/DrivingKeys.h"
#include "motorbike/Drivetrain.h"
#include "platform/core/Component.h"
#include "platform/core/KeptFind.h"

namespace outrider {

class BikeAnimation;
class Collider;
class ParticleEmitter;
class RigidBody;
class WheelCollider;

// One wheel as the bike runs it; built on creation.
struct WheelComponent {
  Ref<SceneObject> wheel;   // drawn wheel, spins
  Ref<SceneObject> axle;    // drawn axle, follows the suspension
  WheelCollider* collider = nullptr;  // on a child of the bike, made on creation
  glm::vec3 startPos{0.0f};  // the axle's local position at creation
  float rotation = 0.0f;     // drawn spin, degrees
  float maxSteer = 0.0f;
  bool drive = false;
  float pos_y = 0.0f;        // recorded, not read again
  static void describe(StructDefinition<WheelComponent>& d);
};

class BikeControl : public Component, public BikeDriveState {
 public:
  BikeWheels bikeWheels;
  BikeSounds bikeSounds;
  BikeParticles bikeParticles;
  BikeSetting bikeSetting;
  std::vector<Ref<SceneObject>> cameraSwitchViews;  // read by the chase camera
  glm::quat SteerRotation{1, 0, 0, 0};
  Ref<AudioSource> audioSource;  // the engine; may be absent
  RigidBody* myRigidbody = nullptr;
  glm::quat deltaRotation1{1, 0, 0, 0};
  glm::quat deltaRotation2{1, 0, 0, 0};
  std::array<WheelComponent, 2> wheels;  // [0] front, [1] rear
  glm::vec3 startingPosition{0.0f};
  glm::vec3 startingRotation{0.0f};
  Ref<BikeAnimation> bikeAnimation;

  void onCreate() override;
  void onFrame() override;
  void onPhysicsStep() override;

  // Driving operations: each stores its argument for the physics step. These
  // five values are the bike's input record: the driving buttons, the keyboard
  // (DrivingKeys) and whatever drives them from a timeline all write it here.
  void BikeAccelForward(float amount) { accelFwd = amount; }
  void BikeAccelBack(float amount) { accelBack = amount; }
  void BikeSteer(float amount) { steerAmount = amount; }
  void BikeBrake(bool Brakeing) { brake = Brakeing; }
  void BikeShift(bool ShiftingButton) { shift = ShiftingButton; }

  void ShiftUp();
  void ShiftDown();

  // Reset, respawn and game over, called by the level managers.
  void StopBike();
  void DisableBikeAudio();
  void EnableBikeAudio();
  void BikeGameOver();
  void RespawnBike(const glm::vec3& respawnPosition, const glm::vec3& respawnRotation);
  void ResetBikeGameOver();
  void StartBikeAfterReset();
  void ResetMotorbike();
  void ResetBikeAtStartingPosition();
  glm::vec3 GetPosition() const;

 private:
  WheelComponent SetWheelComponent(SceneObject* wheel, SceneObject* axle, bool drive, float maxSteer);
  KeyboardDriving readKeyboard() const;
  void readTouchKeys();
  void wheelPass(int wheel, float& r, int& n);
  void setBodyConstraints();
  void setDrawnWheelCollider(int wheel, bool on);
  Sequence ResetBikeVelocity();
  Sequence SetDragAndFreeze();
  // Crashes and getting stuck: see BikeRecovery.h.
  void watchForTrouble(RigidBody& body);
  bool underCourse(const glm::vec3& at) const;
  void startCrash();
  void putBack();
  void forgetTrouble();

  BikeRecovery recovery_;
  float engineVolume_ = 1.0f;  // the engine source's own volume, scaled by the engine's load
  glm::vec3 mainBodyStart_{0.0f};  // the drawn body's local position at creation
  DrivingKeys drivingKeys_;
  // Looked up every step: the drawn wheels' own colliders and the nitro flames.
  std::array<KeptFind<Collider>, 2> drawnWheelColliders_;
  std::array<KeptFind<ParticleEmitter>, 2> nitroFlames_;
};

}  // namespace outrider
