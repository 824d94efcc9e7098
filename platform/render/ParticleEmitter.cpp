/*
 * Binds the scene-facing fields and operations of an emitter to the ParticleSystem that does the
 * simulating. The fields are the source of truth: syncSettings copies them into the system's
 * settings before it plays, emits or steps, so a change made at run time counts from the next
 * step. onCreate rebuilds the system with its seed; advance then compares isLive with the stored
 * wasLive_ to clear the particles or start again when the object goes or comes back.
 */
#include "platform/render/ParticleEmitter.h"

#include <functional>

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StructDefinition.h"
#include "platform/render/RenderEnums.h"
#include "platform/render/Renderer.h"

namespace outrider {

void ParticleBurst::describe(StructDefinition<ParticleBurst>& d) {
  d.field("time", &ParticleBurst::time);
  d.field("count", &ParticleBurst::count);
}

namespace {
const ComponentRegistration<ParticleEmitter> particleEmitterRegistration("ParticleEmitter", [](ComponentDefinition<ParticleEmitter>& d) {
  d.field("duration", &ParticleEmitter::duration);
  d.field("looping", &ParticleEmitter::looping);
  d.field("playOnCreate", &ParticleEmitter::playOnCreate);
  d.field("startDelay", &ParticleEmitter::startDelay);
  d.field("lifetime", &ParticleEmitter::lifetime);
  d.field("speed", &ParticleEmitter::speed);
  d.field("size", &ParticleEmitter::size);
  d.field("startColour", &ParticleEmitter::startColour);
  d.field("endColour", &ParticleEmitter::endColour);
  d.field("endSize", &ParticleEmitter::endSize);
  d.field("gravity", &ParticleEmitter::gravity);
  d.field("drag", &ParticleEmitter::drag);
  d.field("emissionRate", &ParticleEmitter::emissionRate);
  d.field("bursts", &ParticleEmitter::bursts);
  d.field("shape", &ParticleEmitter::shape);
  d.field("shapeRadius", &ParticleEmitter::shapeRadius);
  d.field("coneAngle", &ParticleEmitter::coneAngle);
  d.field("maxParticles", &ParticleEmitter::maxParticles);
  d.field("worldSpace", &ParticleEmitter::worldSpace);
  d.field("blend", &ParticleEmitter::blend);
  d.field("seed", &ParticleEmitter::seed);
  // Bound to the wrappers that take no flag, so a call by name reaches the emitters below as well;
  // Emit acts on this emitter alone.
  d.operation("Play", &ParticleEmitter::Play);
  d.operation("Stop", &ParticleEmitter::Stop);
  d.operation("StopAndClear", &ParticleEmitter::StopAndClear);
  d.operation("Clear", &ParticleEmitter::Clear);
  d.operation("Emit", &ParticleEmitter::Emit);
});
}  // namespace

void ParticleEmitter::syncSettings() {
  ParticleSettings& s = system_.settings();
  s.duration = duration;
  s.looping = looping;
  s.startDelay = startDelay;
  s.lifetime = lifetime;
  s.speed = speed;
  s.size = size;
  s.startColour = startColour;
  s.endColour = endColour;
  s.endSize = endSize;
  s.gravity = gravity;
  s.drag = drag;
  s.emissionRate = emissionRate;
  // The system's play sorts its copy by time and steps through it by index, so copying the list in
  // mid-cycle would put the unsorted order back under that index.
  if (!isEmitting()) s.bursts = bursts;  // a running cycle keeps its burst list
  s.shape = shape;
  s.shapeRadius = shapeRadius;
  s.coneAngle = coneAngle;
  s.maxParticles = maxParticles;
  s.worldSpace = worldSpace;
  s.blend = blend;
}

void ParticleEmitter::onCreate() {
  runtime().service<Renderer>();  // it advances emitters every frame, headless too
  uint32_t s = static_cast<uint32_t>(seed);
  if (s == 0) s = static_cast<uint32_t>(std::hash<std::string>{}(object().path())) | 1u;
  // The seed is read only when a ParticleSystem is constructed, so the system is replaced here and
  // syncSettings leaves the seed out. idle() turns playOnCreate off, or the constructor would
  // start before the fields are copied in.
  ParticleSettings settings = idle();
  settings.seed = s;
  system_ = ParticleSystem(settings);
  syncSettings();
  // Recorded so that the first advance does not take a live emitter for one that has just come
  // back and restart it. One created inactive starts in its first live advance instead, if
  // playOnCreate is set.
  wasLive_ = isLive();
  if (playOnCreate && wasLive_) system_.play();
}

template <class Act>
void ParticleEmitter::forEach(bool withChildren, Act act) {
  if (!withChildren) {
    act(*this);
    return;
  }
  for (ParticleEmitter* e : object().findAllBelow<ParticleEmitter>(true)) act(*e);
}

void ParticleEmitter::play(bool withChildren) {
  forEach(withChildren, [](ParticleEmitter& e) {
    e.syncSettings();
    e.system_.play();
  });
}

void ParticleEmitter::stop(bool withChildren) {
  forEach(withChildren, [](ParticleEmitter& e) { e.system_.stop(); });
}

void ParticleEmitter::stopAndClear(bool withChildren) {
  forEach(withChildren, [](ParticleEmitter& e) { e.system_.stopAndClear(); });
}

void ParticleEmitter::clear(bool withChildren) {
  forEach(withChildren, [](ParticleEmitter& e) { e.system_.clear(); });
}

void ParticleEmitter::emit(int count) {
  syncSettings();
  system_.emit(count, transform().worldMatrix());
}

void ParticleEmitter::advance(float dt) {
  const bool live = isLive();
  if (!live) {
    if (wasLive_) system_.stopAndClear();
    wasLive_ = false;
    return;
  }
  if (!wasLive_) {
    wasLive_ = true;
    if (playOnCreate) {
      // The system's play returns at once while emitting, so it is stopped first; that also lets
      // syncSettings take the current burst list.
      system_.clear();
      system_.stop();
      syncSettings();
      system_.play();
    }
  }
  syncSettings();
  // An idle system does nothing with the pose: spare the walk up the parents.
  if (!system_.isPlaying()) return;
  system_.update(dt, transform().worldMatrix());
}

}  // namespace outrider
