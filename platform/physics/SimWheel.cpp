#include "platform/physics/SimWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletGlue.h"

namespace outrider::physics {

namespace {

constexpr float kTwoPi = 6.28318530717959f;
// Below this ground speed (m/s) slips are measured against it instead, so a
// standing wheel does not read an endless slip.
constexpr float kLowSpeed = 0.5f;
// The wheel's spin is stiff against the tyre force at 50 Hz: sub-step it.
constexpr int kSpinSubSteps = 8;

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
    auto hit = world_->castRay(top, -up, travel + radius, world_->collisionMask(layer), false, &b);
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
    cast_.groundBody = hit->body;
    return true;
}

void Wheel::spinFree(float dt) {
    float inertia = 0.5f * std::max(settings.mass, 0.01f) * std::max(settings.radius, 0.01f) * settings.radius;
    float w = omega_ + settings.motorTorque * dt / inertia;
    float brake = std::max(settings.brakeTorque, 0.0f) * dt / inertia;
    omega_ = std::fabs(w) <= brake ? 0.0f : w - signOf(w) * brake;
}

void Wheel::simulate(float dt, int groundedOnBody) {
    if (!enabled || !body_->inWorld_) return;
    if (!cast_.shape) {
        spinFree(dt);
        return;
    }
    Body& b = *body_;
    const WheelSettings& s = settings;
    const float radius = std::max(s.radius, 0.01f);
    const float travel = std::max(s.suspensionDistance, 0.0f);
    const float inertia = 0.5f * std::max(s.mass, 0.01f) * radius * radius;
    const glm::vec3 up = cast_.up, point = cast_.point, normal = cast_.normal;
    const float share = static_cast<float>(std::max(groundedOnBody, 1));

    float extension = std::clamp(cast_.distance - radius, 0.0f, travel);
    compression_ = travel - extension;
    center_ = cast_.top - up * extension;

    glm::vec3 forward = cast_.forward - normal * glm::dot(cast_.forward, normal);
    if (glm::dot(forward, forward) < 1e-8f) forward = glm::cross(glm::cross(normal, cast_.forward), normal);
    forward = glm::normalize(forward);
    glm::vec3 sideways = glm::normalize(glm::cross(normal, forward));

    glm::vec3 velocity = b.velocityAtPoint(point);
    if (cast_.groundBody) velocity -= cast_.groundBody->velocityAtPoint(point);
    // Each of the body's grounded wheels gets its share of the body's mass.
    const float invUp = b.inverseMassAlong(point, up) * share;
    const float invForward = b.inverseMassAlong(point, forward) * share;
    const float invSide = b.inverseMassAlong(point, sideways) * share;

    // Suspension: spring about the rest point plus a damper that never more
    // than stops the compression in one step; it only ever pushes.
    float upSpeed = glm::dot(velocity, up);
    float springForce = s.spring * (compression_ - std::clamp(s.targetPosition, 0.0f, 1.0f) * travel);
    float damperForce = -s.damper * upSpeed;
    if (invUp > 0.0f) damperForce = std::clamp(damperForce, -std::fabs(upSpeed) / (invUp * dt),
                                               std::fabs(upSpeed) / (invUp * dt));
    float load = std::max(springForce + damperForce, 0.0f);
    float upImpulse = load * dt;
    // Bottomed out (the ground inside the wheel): stop the closing speed outright.
    if (cast_.distance < radius && upSpeed < 0.0f && invUp > 0.0f)
        upImpulse = std::max(upImpulse, -upSpeed / invUp);

    const float forwardSpeed = glm::dot(velocity, forward);
    const float sideSpeed = glm::dot(velocity, sideways);

    // Sideways: one force for the whole step, at most what stops the slide.
    float sideSlip = sideSpeed / std::max(std::fabs(forwardSpeed), kLowSpeed);
    float sideCurve = -signOf(sideSpeed) * std::fabs(s.sidewaysFriction.evaluate(sideSlip)) *
                      s.sidewaysFriction.stiffness * load;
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
        float equalising = (difference + s.motorTorque * radius * h / inertia) /
                           (h * (radius * radius / inertia + invForward));
        float force = limited(curve, equalising);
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
        forwardSum += force;
        sideSum += side;
    }
    omega_ = w;
    forwardSlip = (w * radius - ground) / std::max(std::fabs(ground), kLowSpeed);

    glm::vec3 impulse = up * upImpulse + (forward * forwardSum + sideways * sideSum) * (dt / kSpinSubSteps);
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
