/*
 * Keeps a list of animated components and advances each live one once per frame. Components join
 * the list when created and leave it when destroyed. Leaving only blanks the slot, and the frame
 * step sweeps out the blanks once its walk is over. That matters because advancing a component can
 * fire clip events, which call operations on the same object and so may create or destroy
 * components in the middle of the walk.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>
#include <iostream>

#include "platform/core/ComponentType.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace outrider {

void AnimatedComponent::onCreate() { runtime().service<AnimationSystem>().attach(*this); }

void AnimatedComponent::onDestroy() {
  // The service may be absent when a component is destroyed, so it is looked up by pointer and the
  // detach is skipped when null.
  if (auto* system = runtime().findService<AnimationSystem>()) system->detach(*this);
}

void AnimatedComponent::callOnObject(const ClipEvent& event, const std::string& clipName) {
  // A copy: the operation may add components to the object.
  std::vector<Component*> receivers;
  for (const auto& component : object().components())
    if (component->type().operation(event.operation)) receivers.push_back(component.get());
  if (receivers.empty()) {
    // One report per operation name for this component, whichever clip calls it.
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), event.operation) == reportedMissing_.end()) {
      reportedMissing_.push_back(event.operation);
      std::cerr << "animation: clip \"" << clipName << "\" calls \"" << event.operation << "\" but nothing on '"
                << object().path() << "' has that operation\n";
    }
    return;
  }
  for (Component* receiver : receivers) runtime().callOperation(*receiver, event.operation, event.argument);
}

AnimationSystem::AnimationSystem(Runtime& runtime) : RuntimeService(runtime, ServiceSlot::Animation), library_(runtime.assets()) {}

void AnimationSystem::attach(AnimatedComponent& component) { animated_.push_back(&component); }

void AnimationSystem::detach(AnimatedComponent& component) {
  // Blanking keeps later entries at their indices, so a detach during onAnimate makes the walk
  // neither skip nor repeat a component.
  std::replace(animated_.begin(), animated_.end(), &component, static_cast<AnimatedComponent*>(nullptr));
}

size_t AnimationSystem::animatedCount() const {
  return static_cast<size_t>(std::count_if(animated_.begin(), animated_.end(), [](auto* a) { return a != nullptr; }));
}

void AnimationSystem::onAnimate(float deltaSeconds) {
  // By index up to today's count: clip events may create animated objects
  // (they start next frame) or detach some (their slot reads null).
  for (size_t i = 0, count = animated_.size(); i < count; ++i) {
    // Read afresh from the vector each time, since an attach during the walk may move its storage.
    AnimatedComponent* component = animated_[i];
    if (component && component->isLive() && !component->object().isDestroyed())
      component->animate(deltaSeconds);
  }
  std::erase(animated_, nullptr);
}

}  // namespace outrider
