#pragma once
// The rider: feeds its animation with the bike's signed speed, a smoothed
// steering and a grounded flag, pins hands and feet to the grips and pegs by
// IK, and at game over flies off on a jet pack to one of the fly-to points.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/StructDefinition.h"

namespace outrider {

class AnimationStateMachine;
class AudioSource;
class BikeControl;
class ParticleEmitter;

// Grips and pegs on the bike.
struct IKPointsClass {
  Ref<SceneObject> rightHand;
  Ref<SceneObject> leftHand;
  Ref<SceneObject> rightFoot;
  Ref<SceneObject> leftFoot;
  static void describe(StructDefinition<IKPointsClass>& d);
};

struct GameOverAnimation {
  std::vector<Ref<SceneObject>> flyToTargetPoints;
  Ref<SceneObject> jetPackObject;  // inactive until game over
  Ref<ParticleEmitter> jetPackActivateParticles;
  static void describe(StructDefinition<GameOverAnimation>& d);
};

class BikeAnimation : public Component {
 public:
  Ref<AnimationStateMachine> animator;
  bool ikActive = false;
  float RestTime = 5.0f;  // carried, not used
  IKPointsClass IKPoints;
  Ref<SceneObject> myBike;
  Ref<SceneObject> player;
  Ref<SceneObject> eventPoint;  // carried, not used
  Ref<AudioSource> crashSound;  // carried, not used
  Ref<Component> bikeRigidbody;
  Ref<BikeControl> BikeScript;
  glm::vec3 myPosition{0.0f};
  glm::quat myRotation{1, 0, 0, 0};
  float timer = 0.0f;
  float steer = 0.0f;
  float speed = 0.0f;
  float groundedTime = 0.0f;
  bool grounded = true;
  GameOverAnimation gameOverAnimation;

  void onCreate() override;
  void onFrame() override;

  void PlayGameOverAnimation();
  Sequence FlyToTargetPosition();

 private:
  void ikPass(AnimationStateMachine& machine);
};

}  // namespace outrider
