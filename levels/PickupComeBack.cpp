/*
 * Hides a pickup when the bike takes it and schedules ComeBack() to show it again. The taken flag
 * guards both directions: a taken pickup ignores the bike, and one already back ignores
 * ComeBack(). Each lap pickup also checks its siblings when taken, and the last one reschedules
 * the whole lap.
 */
#include "levels/PickupComeBack.h"

#include "levels/ScoreTrigger.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider {

namespace {
const ComponentRegistration<PickupComeBack> pickupComeBackRegistration("PickupComeBack", [](ComponentDefinition<PickupComeBack>& d) {
  d.field("comeBackSeconds", &PickupComeBack::comeBackSeconds);
  d.field("burst", &PickupComeBack::burst);
  d.field("burstCount", &PickupComeBack::burstCount);
  d.field("withLap", &PickupComeBack::withLap);
  d.field("lapComeBackSeconds", &PickupComeBack::lapComeBackSeconds);
  d.operation("ComeBack", &PickupComeBack::ComeBack);
});
}  // namespace

void PickupComeBack::onVolumeEnter(Collider& other) {
  if (taken_ || !isBike(other)) return;
  taken_ = true;
  showParts(false);
  if (SceneObject* effect = burst.get())
    if (ParticleEmitter* emitter = effect->find<ParticleEmitter>()) emitter->emit(burstCount);
  // Scheduled for lap pickups too, so one from an unfinished lap still returns. It must precede
  // completeLap(), which replaces this call.
  callLater("ComeBack", comeBackSeconds);
  if (withLap) completeLap();
}

// The lap's pickups: those with a lap under this one's parent.
std::vector<PickupComeBack*> PickupComeBack::lap() {
  std::vector<PickupComeBack*> found;
  SceneObject* parent = object().parent();
  // Without a parent the pickup is a lap of its own.
  if (!parent) return {this};
  for (SceneObject* sibling : parent->children())
    if (auto* pickup = sibling->find<PickupComeBack>(); pickup && pickup->withLap) found.push_back(pickup);
  return found;
}

void PickupComeBack::completeLap() {
  const std::vector<PickupComeBack*> pickups = lap();
  for (const PickupComeBack* pickup : pickups)
    if (!pickup->taken_) return;
  for (PickupComeBack* pickup : pickups) {
    // Drops each pickup's own timer so the lap returns together. With the defaults, one taken 58 s
    // ago would otherwise be back in 2 s, ahead of the rest at 3 s.
    pickup->cancelCall("ComeBack");
    pickup->callLater("ComeBack", lapComeBackSeconds);
  }
}

void PickupComeBack::ComeBack() {
  // A restart can call this while a timed return is pending. Left alone, that old call could bring
  // the pickup back too early after it was taken again.
  cancelCall("ComeBack");
  if (!taken_) return;
  taken_ = false;
  showParts(true);
}

void PickupComeBack::showParts(bool shown) {
  // The object itself stays shown, so its scheduled return still runs.
  for (const auto& component : object().components())
    if (auto* volume = dynamic_cast<Collider*>(component.get())) volume->setEnabled(shown);
  // The burst is left out so its particles stay visible while the rest is hidden.
  for (SceneObject* part : object().children())
    if (part != burst.get()) part->setShown(shown);
}

void bringBackEveryPickup(Runtime& runtime) {
  // Loops over a copy of the component list, so a change to the list during ComeBack() can't upset
  // the loop.
  for (Component* component : std::vector<Component*>(runtime.components()))
    if (auto* pickup = dynamic_cast<PickupComeBack*>(component)) pickup->ComeBack();
}

}  // namespace outrider
