#include "levels/PickupComeBack.h"

#include "levels/ScoreTrigger.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider {

namespace {
const ComponentRegistration<PickupComeBack> registration("PickupComeBack", [](ComponentDefinition<PickupComeBack>& d) {
  d.field("comeBackSeconds", &PickupComeBack::comeBackSeconds);
  d.field("burst", &PickupComeBack::burst);
  d.field("burstCount", &PickupComeBack::burstCount);
  d.operation("ComeBack", &PickupComeBack::ComeBack);
});
}  // namespace

void PickupComeBack::onVolumeEnter(Collider& other) {
  if (taken_ || !isBike(other)) return;
  taken_ = true;
  showParts(false);
  if (SceneObject* effect = burst.get())
    if (ParticleEmitter* emitter = effect->find<ParticleEmitter>()) emitter->emit(burstCount);
  callLater("ComeBack", comeBackSeconds);
}

void PickupComeBack::ComeBack() {
  cancelCall("ComeBack");
  if (!taken_) return;
  taken_ = false;
  showParts(true);
}

void PickupComeBack::showParts(bool shown) {
  // The object itself stays shown, so its scheduled return still runs.
  for (const auto& component : object().components())
    if (auto* volume = dynamic_cast<Collider*>(component.get())) volume->setEnabled(shown);
  for (SceneObject* part : object().children())
    if (part != burst.get()) part->setShown(shown);
}

void bringBackEveryPickup(Runtime& runtime) {
  for (Component* component : std::vector<Component*>(runtime.components()))
    if (auto* pickup = dynamic_cast<PickupComeBack*>(component)) pickup->ComeBack();
}

}  // namespace outrider
