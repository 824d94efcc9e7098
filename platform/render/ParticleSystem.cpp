/*
 * Simulates particles held in one vector. play rewinds the cycle clock; update ages and moves the
 * living, then works out which bursts and how much of the steady rate fall within the step, and
 * spawns them. Spawning draws from one private random stream, so the order of the draws is part of
 * what a seed reproduces. stop ends emission only: update must go on being called for the
 * remaining particles to age out.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace outrider {

// The seed fills only the low 32 bits, so the constant's high bits survive the xor and the state
// is never 0, a value xorshift cannot leave.
ParticleSystem::ParticleSystem(ParticleSettings settings)
    : settings_(std::move(settings)), rng_(0x9E3779B97F4A7C15ull ^ settings_.seed) {
  if (settings_.playOnCreate) play();
}

void ParticleSystem::play() {
  if (emitting_) return;
  emitting_ = true;
  std::stable_sort(settings_.bursts.begin(), settings_.bursts.end(),
                   [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
  time_ = 0.0f;
  emitCarry_ = 0.0f;
  nextBurst_ = 0;
}

void ParticleSystem::stop() { emitting_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

float ParticleSystem::random01() {
  // xorshift64*: cheap, and keeps particles off the game's own random stream.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
  return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1u << 24);
}

void ParticleSystem::spawn(const glm::mat4& emitter) {
  if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
  Particle p;
  glm::vec3 localPos(0.0f), localDir(0, 0, 1);
  switch (settings_.shape) {
    case EmitShape::Point: {
      const float z = random01() * 2.0f - 1.0f, a = random01() * glm::two_pi<float>();
      const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
      localDir = {r * std::cos(a), r * std::sin(a), z};
      break;
    }
    case EmitShape::Sphere: {
      const float z = random01() * 2.0f - 1.0f, a = random01() * glm::two_pi<float>();
      const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
      localDir = {r * std::cos(a), r * std::sin(a), z};
      // The cube root spreads points evenly through the ball: a draw of 0.125 gives half the
      // radius, and that inner ball holds an eighth of the volume.
      localPos = localDir * settings_.shapeRadius * std::cbrt(random01());
      break;
    }
    case EmitShape::Cone: {
      const float spread = glm::radians(std::clamp(settings_.coneAngle, 0.0f, 180.0f));
      const float cosMax = std::cos(spread);
      const float z = 1.0f - random01() * (1.0f - cosMax), a = random01() * glm::two_pi<float>();
      const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
      localDir = {r * std::cos(a), r * std::sin(a), z};
      const float pr = settings_.shapeRadius * std::sqrt(random01()), pa = random01() * glm::two_pi<float>();
      localPos = {pr * std::cos(pa), pr * std::sin(pa), 0.0f};
      break;
    }
  }
  const float speed = randomIn(settings_.speed);
  if (settings_.worldSpace) {
    p.position = glm::vec3(emitter * glm::vec4(localPos, 1.0f));
    // w = 0 leaves out the translation, and normalizing takes out the emitter's scale, so speed
    // stays in metres per second.
    p.velocity = glm::normalize(glm::vec3(emitter * glm::vec4(localDir, 0.0f))) * speed;
  } else {
    p.position = localPos;
    p.velocity = localDir * speed;
  }
  p.lifetime = std::max(randomIn(settings_.lifetime), 1e-3f);
  p.size = randomIn(settings_.size);
  particles_.push_back(p);
}

void ParticleSystem::emit(int count, const glm::mat4& emitter) {
  for (int i = 0; i < count; ++i) spawn(emitter);
}

void ParticleSystem::update(float dt, const glm::mat4& emitter) {
  if (dt <= 0.0f) return;
  // Age and move what is alive first, so new particles start at age 0 this frame.
  const glm::vec3 gravity(0.0f, -9.81f * settings_.gravity, 0.0f);
  // Drag 2 over a 0.1 s step keeps 0.8 of the velocity; the floor at 0 stops a long step from
  // reversing it.
  const float keep = std::max(0.0f, 1.0f - settings_.drag * dt);
  std::erase_if(particles_, [&](Particle& p) {
    p.age += dt;
    if (p.age >= p.lifetime) return true;
    p.velocity = p.velocity * keep + gravity * dt;
    p.position += p.velocity * dt;
    return false;
  });

  if (!emitting_) return;
  const float before = time_;
  time_ += dt;
  const float delay = std::max(settings_.startDelay, 0.0f);
  if (time_ < delay) return;
  const float duration = std::max(settings_.duration, 1e-3f);
  float cycleStart = std::max(before, delay) - delay;
  float cycleEnd = time_ - delay;
  if (!settings_.looping && cycleEnd >= duration) cycleEnd = duration;

  // Bursts within (cycleStart, cycleEnd], wrapping for looping systems.
  while (cycleStart < cycleEnd) {
    const float cycleTime = std::fmod(cycleStart, duration);
    // A span ends with the step or with the cycle, whichever comes first. With duration 5,
    // cycleStart 4.9 and cycleEnd 5.2, a span of 0.1 finishes the cycle and rewinds the bursts,
    // then one of 0.2 opens the next cycle.
    const float span = std::min(cycleEnd - cycleStart, duration - cycleTime);
    for (; nextBurst_ < settings_.bursts.size(); ++nextBurst_) {
      const auto& burst = settings_.bursts[nextBurst_];
      if (burst.time > cycleTime + span) break;
      emit(burst.count, emitter);
    }
    if (cycleTime + span >= duration) nextBurst_ = 0;
    emitCarry_ += std::max(settings_.emissionRate, 0.0f) * span;
    if (span <= 0.0f) break;
    // Near a cycle's end the sliver left can be too small to move a float:
    // step past it rather than loop on it.
    const float next = cycleStart + span;
    cycleStart = next > cycleStart ? next : std::nextafter(cycleStart, cycleEnd);
  }
  // The fraction waits for later steps: at 10 per second and 0.04 s steps the carry goes 0.4, 0.8,
  // 1.2, so the third step spawns one and keeps 0.2.
  const int owed = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(owed);
  emit(owed, emitter);

  if (!settings_.looping && time_ - delay >= duration) emitting_ = false;
}

glm::vec4 ParticleSystem::colourOf(const Particle& p) const {
  return glm::mix(settings_.startColour, settings_.endColour, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

float ParticleSystem::sizeOf(const Particle& p) const {
  return p.size * glm::mix(1.0f, settings_.endSize, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

}  // namespace outrider
