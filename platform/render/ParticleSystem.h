#pragma once
// A billboard particle system simulated on the CPU: emission over time and in
// bursts, lifetime, speed, size and colour over life. Deterministic for a seed.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"

namespace outrider {

enum class EmitShape {
  Point,
  Sphere,  // out of a ball of `shapeRadius`
  Cone,    // along the emitter's +z, spreading by `coneAngle`
};

template <class S>
class StructDefinition;

struct ParticleBurst {
  float time = 0.0f;  // seconds after play
  int count = 10;
  static void describe(StructDefinition<ParticleBurst>& d);  // scene data (ParticleEmitter.cpp)
};

struct ParticleSettings {
  float duration = 5.0f;  // one cycle; a looping system starts the next one at once
  bool looping = true;
  bool playOnCreate = true;
  float startDelay = 0.0f;
  glm::vec2 lifetime{1.0f, 1.0f};  // random in [x, y] seconds
  glm::vec2 speed{2.0f, 4.0f};     // metres per second
  glm::vec2 size{0.3f, 0.5f};      // metres across
  glm::vec4 startColour{1.0f};
  glm::vec4 endColour{1.0f, 1.0f, 1.0f, 0.0f};  // colour at the end of life; blended linearly
  float endSize = 1.0f;                          // size at the end of life, as a factor of the start size
  float gravity = 0.0f;                          // multiples of 9.81 m/s² downwards
  float drag = 0.0f;                             // fraction of velocity lost per second
  float emissionRate = 10.0f;                    // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  EmitShape shape = EmitShape::Cone;
  float shapeRadius = 0.1f;
  float coneAngle = 20.0f;  // degrees from the axis
  int maxParticles = 500;
  bool worldSpace = true;  // false: particles move with the emitter
  Blend blend = Blend::Additive;
  uint32_t seed = 1;
};

struct Particle {
  glm::vec3 position{0.0f};  // world space, or emitter space when not worldSpace
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
};

class ParticleSystem {
 public:
  explicit ParticleSystem(ParticleSettings settings = {});

  ParticleSettings& settings() { return settings_; }
  const ParticleSettings& settings() const { return settings_; }

  // Starts emitting from the beginning of a cycle (bursts fire again). Playing
  // while already playing changes nothing.
  void play();
  // Stops emitting; particles already out live out their time.
  void stop();
  // Removes every particle at once.
  void clear();
  void stopAndClear() {
    stop();
    clear();
  }
  bool isEmitting() const { return emitting_; }
  // Emitting or with particles still alive.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }

  float emissionRate() const { return settings_.emissionRate; }
  void setEmissionRate(float rate) { settings_.emissionRate = rate; }

  // Emits `count` particles now, whether emitting or not.
  void emit(int count, const glm::mat4& emitter);
  // Advances by dt seconds with the emitter at `emitter` (its world matrix).
  void update(float dt, const glm::mat4& emitter);

  // Colour and size of a particle now.
  glm::vec4 colourOf(const Particle& p) const;
  float sizeOf(const Particle& p) const;

 private:
  float random01();
  float randomIn(glm::vec2 range) { return range.x + (range.y - range.x) * random01(); }
  void spawn(const glm::mat4& emitter);

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float time_ = 0.0f;          // since play, delay included
  float emitCarry_ = 0.0f;     // fractional particles owed by the emission rate
  size_t nextBurst_ = 0;
  uint64_t rng_ = 0;
};

}  // namespace outrider
