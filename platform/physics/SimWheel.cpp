#include "platform/physics/SimWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletGlue.h"
#include "platform/physics/SimBody.h"

namespace outrider::physics {

namespace {

constexpr float kTwoPi = 6.28318530717959f;
// Below this ground speed (m/s) slips are measured against it instead, so a
// standing wheel does not read an endless slip.
constexpr float kLowSpeed = 0.5f;
// The wheel's spin is stiff against the tyre force at 50 Hz: sub-step it.
constexpr int kSpinSubSteps = 8;
// A bottomed-out wheel lifts its body out at this share of the depth per step,
// never faster than the speed after it (m/s).
constexpr float kBottomedLift = 0.2f;
constexpr float kBottomedLiftSpeed = 2.0f;

float signOf(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

// The smaller of the curve force and the force that would just cancel the
// motion it acts against, keeping the curve's sign.
float limited(float curveForce, float cancelForce) {
  if (curveForce * cancelForce <= 0.0f) return 0.0f;
  return std::fabs(curveForce) < std::fabs(cancelForce) ? curveForce : cancelForce;
}

}  // namespace

void Wheel::setMount(const glm::vec3& position, const glm::quat& rotation) {
  mountPosition_ = position;
  mountRotation_ = glm::normalize(rotation);
}

float Wheel::rpm() const { return omega_ * 60.0f / kTwoPi; }

bool Wheel::cast() {
  cast_ = Cast{};
  Body& b = *body_;
  if (!enabled || !b.inWorld_) {
    hit_.reset();
    return false;
  }
  glm::quat bodyRotation = b.rotation();
  glm::quat frame = bodyRotation * mountRotation_;
  glm::vec3 up = frame * glm::vec3(0.0f, 1.0f, 0.0f);
  glm::vec3 top = b.position() + bodyRotation * mountPosition_;
  glm::quat steer = glm::angleAxis(glm::radians(settings.steerAngle), glm::vec3(0.0f, 1.0f, 0.0f));
  glm::vec3 forward = frame * steer * glm::vec3(0.0f, 0.0f, 1.0f);
  float radius = std::max(settings.radius, 0.01f);
  float travel = std::max(settings.suspensionDistance, 0.0f);
  cast_.top = top;
  cast_.up = up;
  cast_.forward = forward;
  // The ray starts a tyre's radius above the top of the travel, so a wheel
  // pushed into a slope (or a mount that ended up below a surface) still
  // finds the ground instead of hanging under it.
  auto hit = world_->castRay(top + up * radius, -up, travel + 2.0f * radius, world_->collisionMask(layer), false, &b);
  if (hit) hit->distance -= radius;
  if (!hit) {
    compression_ = 0.0f;
    center_ = top - up * travel;
    hit_.reset();
    return false;
  }
  cast_.point = hit->point;
  cast_.normal = hit->normal;
  cast_.distance = hit->distance;
  cast_.shape = hit->shape;
  cast_.groundBody = hit->body && hit->body->dynamic() ? hit->body : nullptr;
  float extension = std::clamp(hit->distance - radius, 0.0f, travel);
  compression_ = travel - extension;
  center_ = top - up * extension;
  return true;
}

float Wheel::inertia() const {
  float radius = std::max(settings.radius, 0.01f);
  return 0.5f * std::max(settings.mass, 0.01f) * radius * radius;
}

void Wheel::spinFree(float dt) {
  float w = omega_ + settings.motorTorque * dt / inertia();
  float brake = std::max(settings.brakeTorque, 0.0f) * dt / inertia();
  omega_ = std::fabs(w) <= brake ? 0.0f : w - signOf(w) * brake;
}

// Spring about the rest point plus damper, pushing along the ground's normal
// and measuring the closing speed along it (so a pitched body gliding over
// flat ground does not read as compressing), solved against the velocities the
// forces leave at the step's end (all wheels of the body at once, since each
// push moves the others' contact points too). That is stable for any spring
// and damper at 50 Hz and settles at exactly the static sag. A wheel only
// ever pushes: one that would pull is taken out and the rest solved again.
void Wheel::solveSuspension(const std::vector<Wheel*>& touching, float dt, bool apply, SuspensionScratch& scratch) {
  const size_t n = touching.size();
  if (n == 0) return;
  Body& b = touching[0]->body();
  std::vector<float>& a = scratch.a;
  std::vector<float>& rhs = scratch.rhs;
  std::vector<float>& load = scratch.load;
  std::vector<float>& resistance = scratch.resistance;
  std::vector<glm::vec3>& arm = scratch.arm;
  a.resize(n * n);
  rhs.resize(n);
  resistance.resize(n);
  arm.resize(n);
  load.assign(n, 0.0f);
  glm::vec3 com = b.worldCenterOfMass();
  glm::mat3 inverseInertia(0.0f);
  const btMatrix3x3& iw = b.rigid_->getInvInertiaTensorWorld();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) inverseInertia[c][r] = iw[r][c];
  glm::vec3 linearFactor = toGlm(b.rigid_->getLinearFactor());
  float inverseMass = b.dynamic() ? b.rigid_->getInvMass() : 0.0f;
  if (!b.dynamic()) inverseInertia = glm::mat3(0.0f);

  for (size_t i = 0; i < n; ++i) {
    const Wheel& w = *touching[i];
    const WheelSettings& s = w.settings;
    float travel = std::max(s.suspensionDistance, 0.0f);
    float rest = std::clamp(s.targetPosition, 0.0f, 1.0f) * travel;
    glm::vec3 velocity = b.velocityAtPoint(w.cast_.point);
    if (w.cast_.groundBody) velocity -= w.cast_.groundBody->velocityAtPoint(w.cast_.point);
    resistance[i] = s.spring * dt + s.damper;
    rhs[i] = s.spring * (w.compression_ - rest) - resistance[i] * glm::dot(velocity, w.cast_.normal);
    arm[i] = glm::cross(w.cast_.point - com, w.cast_.normal);
  }
  // a = I + dt R K, K the coupling of a push at j with the speed at i.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j) {
      float k = inverseMass * glm::dot(touching[i]->cast_.normal * linearFactor, touching[j]->cast_.normal) +
                glm::dot(arm[i], inverseInertia * arm[j]);
      a[i * n + j] = (i == j ? 1.0f : 0.0f) + dt * resistance[i] * k;
    }
  std::vector<bool>& pushing = scratch.pushing;
  pushing.assign(n, true);
  std::vector<size_t>& idx = scratch.idx;
  std::vector<float>& m_a = scratch.reducedA;
  std::vector<float>& m_b = scratch.reducedRhs;
  std::vector<float>& x = scratch.x;
  for (size_t round = 0; round < n; ++round) {
    // Gaussian elimination on the pushing wheels only.
    idx.clear();
    for (size_t i = 0; i < n; ++i)
      if (pushing[i]) idx.push_back(i);
    size_t m = idx.size();
    m_a.resize(m * m);
    m_b.resize(m);
    for (size_t r = 0; r < m; ++r) {
      m_b[r] = rhs[idx[r]];
      for (size_t c = 0; c < m; ++c) m_a[r * m + c] = a[idx[r] * n + idx[c]];
    }
    for (size_t col = 0; col < m; ++col) {
      size_t pivot = col;
      for (size_t r = col + 1; r < m; ++r)
        if (std::fabs(m_a[r * m + col]) > std::fabs(m_a[pivot * m + col])) pivot = r;
      if (pivot != col) {
        for (size_t c = 0; c < m; ++c) std::swap(m_a[col * m + c], m_a[pivot * m + c]);
        std::swap(m_b[col], m_b[pivot]);
      }
      float d = m_a[col * m + col];
      if (std::fabs(d) < 1e-12f) continue;
      for (size_t r = col + 1; r < m; ++r) {
        float f = m_a[r * m + col] / d;
        for (size_t c = col; c < m; ++c) m_a[r * m + c] -= f * m_a[col * m + c];
        m_b[r] -= f * m_b[col];
      }
    }
    x.assign(m, 0.0f);
    for (size_t r = m; r-- > 0;) {
      float sum = m_b[r];
      for (size_t c = r + 1; c < m; ++c) sum -= m_a[r * m + c] * x[c];
      float d = m_a[r * m + r];
      x[r] = std::fabs(d) < 1e-12f ? 0.0f : sum / d;
    }
    bool changed = false;
    std::fill(load.begin(), load.end(), 0.0f);
    for (size_t r = 0; r < m; ++r) {
      if (x[r] < 0.0f) {
        pushing[idx[r]] = false;
        changed = true;
      } else {
        load[idx[r]] = x[r];
      }
    }
    if (!changed) break;
  }

  for (size_t i = 0; i < n; ++i) touching[i]->cast_.load = load[i];
  if (!apply) return;
  for (size_t i = 0; i < n; ++i) {
    Wheel& w = *touching[i];
    glm::vec3 impulse = w.cast_.normal * (load[i] * dt);
    b.applyImpulseAt(impulse, w.cast_.point);
    if (w.cast_.groundBody) w.cast_.groundBody->applyImpulseAt(-impulse, w.cast_.point);
  }
  // Bottomed out (the ground inside the wheel): stop any closing speed
  // outright and lift the body back out over a few steps.
  for (Wheel* w : touching) {
    float depth = std::max(w->settings.radius, 0.01f) - w->cast_.distance;
    if (depth <= 0.0f) continue;
    float inverse = b.inverseMassAlong(w->cast_.point, w->cast_.normal);
    float opening = glm::dot(b.velocityAtPoint(w->cast_.point), w->cast_.normal);
    float wanted = std::min(depth * kBottomedLift / dt, kBottomedLiftSpeed);
    if (opening < wanted && inverse > 0.0f)
      b.applyImpulseAt(w->cast_.normal * ((wanted - opening) / inverse), w->cast_.point);
  }
}

void Wheel::applyTyre(float dt) {
  if (!enabled || !body_->inWorld_) return;
  if (!cast_.shape) {
    spinFree(dt);
    return;
  }
  Body& b = *body_;
  const WheelSettings& s = settings;
  const float radius = std::max(s.radius, 0.01f);
  const float inertia = this->inertia();
  const glm::vec3 point = cast_.point, normal = cast_.normal;
  const float load = cast_.load;

  glm::vec3 forward = cast_.forward - normal * glm::dot(cast_.forward, normal);
  if (glm::dot(forward, forward) < 1e-8f) forward = glm::cross(glm::cross(normal, cast_.forward), normal);
  forward = glm::normalize(forward);
  glm::vec3 sideways = glm::normalize(glm::cross(normal, forward));

  glm::vec3 velocity = b.velocityAtPoint(point);
  if (cast_.groundBody) velocity -= cast_.groundBody->velocityAtPoint(point);
  const float invForward = b.inverseMassAlong(point, forward);
  const float invSide = b.inverseMassAlong(point, sideways);
  const float forwardSpeed = glm::dot(velocity, forward);
  const float sideSpeed = glm::dot(velocity, sideways);

  // Sideways: one force for the whole step, at most what stops the slide.
  float sideSlip = sideSpeed / std::max(std::fabs(forwardSpeed), kLowSpeed);
  float sideCurve =
      -signOf(sideSpeed) * std::fabs(s.sidewaysFriction.evaluate(sideSlip)) * s.sidewaysFriction.stiffness * load;
  float sideForce = invSide > 0.0f ? limited(sideCurve, -sideSpeed / (invSide * dt)) : sideCurve;

  // Forward: the spin and the ground speed it pulls along, sub-stepped.
  const float maxForward = std::fabs(s.forwardFriction.extremumValue * s.forwardFriction.stiffness) * load;
  const float maxSide = std::fabs(s.sidewaysFriction.extremumValue * s.sidewaysFriction.stiffness) * load;
  const float h = dt / kSpinSubSteps;
  const float brake = std::max(s.brakeTorque, 0.0f) * h / inertia;
  float w = omega_, ground = forwardSpeed, forwardSum = 0.0f, sideSum = 0.0f, forwardSlip = 0.0f;
  for (int i = 0; i < kSpinSubSteps; ++i) {
    float difference = w * radius - ground;
    forwardSlip = difference / std::max(std::fabs(ground), kLowSpeed);
    float curve = s.forwardFriction.evaluate(forwardSlip) * s.forwardFriction.stiffness * load;
    // The force that would make surface and ground speed equal after this sub-step.
    float equalising =
        (difference + s.motorTorque * radius * h / inertia) / (h * (radius * radius / inertia + invForward));
    // A wheel its brake holds still does not give way, and a tyre at rest on
    // the ground grips up to its peak (the curve starts at nothing for no
    // slip): the whole of the stopping force goes into the ground speed, so a
    // braked or parked bike stands instead of creeping.
    const bool held = std::fabs(w) <= brake && std::fabs(s.motorTorque) * h / inertia <= brake;
    float force;
    if (held) {
      equalising = difference / (h * invForward);
      force = std::fabs(difference) < kLowSpeed ? std::clamp(equalising, -maxForward, maxForward)
                                                : limited(curve, equalising);
    } else {
      force = limited(curve, equalising);
    }
    float side = sideForce;
    if (maxForward > 0.0f && maxSide > 0.0f) {
      float demand = (force / maxForward) * (force / maxForward) + (side / maxSide) * (side / maxSide);
      if (demand > 1.0f) {
        float scale = 1.0f / std::sqrt(demand);
        force *= scale;
        side *= scale;
      }
    }
    w += (s.motorTorque - force * radius) * h / inertia;
    w = std::fabs(w) <= brake ? 0.0f : w - signOf(w) * brake;
    ground += force * h * invForward;
    // A driven wheel on the ground runs at most the curve's last slip ahead of
    // its ground speed: past it the drive line slips instead of storing spin
    // that would push the vehicle on long after its torque is cut.
    const float ahead = w * radius - ground;
    const float reach = s.forwardFriction.asymptoteSlip * std::max(std::fabs(ground), kLowSpeed);
    if (s.motorTorque * ahead > 0.0f && std::fabs(ahead) > reach) w = (ground + signOf(ahead) * reach) / radius;
    forwardSum += force;
    sideSum += side;
  }
  omega_ = w;
  forwardSlip = (w * radius - ground) / std::max(std::fabs(ground), kLowSpeed);

  glm::vec3 impulse = (forward * forwardSum + sideways * sideSum) * (dt / kSpinSubSteps);
  b.applyImpulseAt(impulse, point);
  if (cast_.groundBody) cast_.groundBody->applyImpulseAt(-impulse, point);

  WheelHit hit;
  hit.point = point;
  hit.normal = normal;
  hit.forwardDir = forward;
  hit.sidewaysDir = sideways;
  hit.force = load;
  hit.forwardSlip = forwardSlip;
  hit.sidewaysSlip = sideSlip;
  hit.collider = cast_.shape;
  hit_ = hit;
}

}  // namespace outrider::physics
