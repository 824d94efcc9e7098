#pragma once
// A particle system on a scene object, drawn as camera-facing discs. Emits from
// the object's place along its +z (cone) or all round (point, sphere).
//
// play, stop and stopAndClear act on the emitters of the object's children too
// (as the effects built from several emitters expect). Particles advance on
// scaled time, so pause freezes them. An emitter whose object goes inactive
// loses its particles; one that comes back with playOnCreate starts again.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/ParticleSystem.h"

namespace outrider {

class ParticleEmitter : public Component {
 public:
  float duration = 5.0f;
  bool looping = true;
  bool playOnCreate = true;
  float startDelay = 0.0f;
  glm::vec2 lifetime{1.0f, 1.0f};  // seconds, random in [x, y]
  glm::vec2 speed{2.0f, 4.0f};     // metres per second
  glm::vec2 size{0.3f, 0.5f};      // metres
  glm::vec4 startColour{1.0f};
  glm::vec4 endColour{1.0f, 1.0f, 1.0f, 0.0f};
  float endSize = 1.0f;            // factor of the start size at the end of life
  float gravity = 0.0f;            // multiples of 9.81 m/s² down
  float drag = 0.0f;
  float emissionRate = 10.0f;      // per second while emitting
  std::vector<ParticleBurst> bursts;
  EmitShape shape = EmitShape::Cone;
  float shapeRadius = 0.1f;
  float coneAngle = 20.0f;
  int maxParticles = 500;
  bool worldSpace = true;
  Blend blend = Blend::Additive;
  int seed = 0;                    // 0: taken from the object's path, so runs repeat

  void onCreate() override;

  void play(bool withChildren = true);
  // Stops emitting; the particles out live out their time.
  void stop(bool withChildren = true);
  // Stops emitting and removes every particle at once.
  void stopAndClear(bool withChildren = true);
  void clear(bool withChildren = true);
  void emit(int count);
  bool isPlaying() const { return system_.isPlaying(); }
  bool isEmitting() const { return system_.isEmitting(); }
  size_t particleCount() const { return system_.particleCount(); }

  const ParticleSystem& system() const { return system_; }
  // One step of the simulation (the renderer calls it every frame).
  void advance(float dt);

  // Operations by name.
  void Play() { play(); }
  void Stop() { stop(); }
  void StopAndClear() { stopAndClear(); }
  void Clear() { clear(); }
  void Emit(int count) { emit(count); }

 private:
  void syncSettings();
  template <class Act>
  void forEach(bool withChildren, Act act);

  static ParticleSettings idle() {
    ParticleSettings s;
    s.playOnCreate = false;
    return s;
  }
  ParticleSystem system_{idle()};
  bool wasLive_ = false;
};

}  // namespace outrider
