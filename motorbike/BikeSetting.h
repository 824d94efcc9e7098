#pragma once
// The bike's scene data: which input it reads, its drawn wheels and axles, its
// sounds and exhaust particles, and its tuning values. Plain records, filled
// from the bike's template.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"

namespace outrider {

class SceneObject;

// Which input the physics step reads.
enum class ControlMode : int32_t { simple = 1, touch = 2 };

template <>
struct EnumNames<ControlMode> {
  static constexpr std::pair<ControlMode, const char*> values[] = {{ControlMode::simple, "simple"},
                                                                   {ControlMode::touch, "touch"}};
};

// The drawn wheels spin; the drawn axles move with the suspension.
struct ConnectWheel {
  Ref<SceneObject> wheelFront;
  Ref<SceneObject> wheelBack;
  Ref<SceneObject> AxleFront;
  Ref<SceneObject> AxleBack;
  static void describe(StructDefinition<ConnectWheel>& d);
};

struct WheelSetting {
  float Radius = 0.3f;     // metres
  float Weight = 1000.0f;  // wheel mass
  float Distance = 0.2f;   // suspension travel, metres
  static void describe(StructDefinition<WheelSetting>& d);
};

struct BikeWheels {
  ConnectWheel wheels;
  WheelSetting setting;
  static void describe(StructDefinition<BikeWheels>& d);
};

// Only the nitro sound is played; the other two ride along as template data.
struct BikeSounds {
  Ref<AudioSource> lowCrash;
  Ref<AudioSource> nitro;
  Ref<AudioSource> switchGear;
  static void describe(StructDefinition<BikeSounds>& d);
};

// The nitro exhaust. The brake-particle template is carried, not used.
struct BikeParticles {
  TemplateRef brakeParticles;
  Ref<SceneObject> shiftParticle1;
  Ref<SceneObject> shiftParticle2;
  static void describe(StructDefinition<BikeParticles>& d);
};

// One record per ground tag; carried, not read.
struct HitGround {
  std::string tag = "street";
  bool grounded = false;
  std::string brakeSound;
  std::string groundSound;
  glm::vec4 brakeColor{0.0f};
  static void describe(StructDefinition<HitGround>& d);
};

struct BikeSetting {
  bool showNormalGizmos = false;
  std::vector<HitGround> hitGround;
  Ref<SceneObject> MainBody;   // the drawn body, rotated for lean and wheelie
  Ref<SceneObject> bikeSteer;  // the steering head
  float maxWheelie = 40.0f;    // degrees
  float speedWheelie = 30.0f;  // degrees per second up; twice that down
  float slipBrake = 3.0f;      // rear grip divisor aimed at while braking with throttle
  float springs = 35000.0f;
  float dampers = 4000.0f;
  float bikePower = 120.0f;    // torque factor without nitro
  float shiftPower = 150.0f;   // torque factor with nitro
  float brakePower = 8000.0f;
  float coastBrake = 1000.0f;  // brake torque on each rolling wheel without throttle
  glm::vec3 shiftCentre{0.0f, -0.6f, 0.0f};  // centre of mass, bike space
  float maxSteerAngle = 30.0f;
  float maxTurn = 1.5f;        // lean degrees per degree of smoothed steering
  float shiftDownRPM = 1500.0f;
  float shiftUpRPM = 4000.0f;
  float idleRPM = 700.0f;
  float stiffness = 1.0f;
  bool automatic = true;
  std::vector<float> gears{-10.0f, 9.0f, 6.0f, 4.5f, 3.0f, 2.5f};  // [0] reverse
  static void describe(StructDefinition<BikeSetting>& d);
};

}  // namespace outrider
