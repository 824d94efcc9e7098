/*
 * Forwards a component's calls by name, scheduled calls and sequences to the runtime that owns
 * those services. The scheduling methods first check the operation name against the component's
 * type, so a wrong name is reported where the call is made. The constructor leaves the object,
 * runtime and type pointers null, so a derived constructor must not use these methods.
 */
#include "platform/core/Component.h"

#include "platform/core/CodeMistake.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace outrider {

// A null component gives a default watch.
LifeWatch lifeWatchOf(const Component* component) { return component ? component->lifeToken() : LifeWatch(); }

Component::Component() : life_(std::make_shared<const bool>(true)) {}
Component::~Component() = default;

const std::string& Component::typeName() const { return type_->name(); }

bool Component::hasOperation(std::string_view operation, std::string_view use) const {
  if (type_->operation(operation)) return true;
  reportCodeMistake(std::string(use) + " on '" + object_->path() + "': " + type_->name() + " has no operation \"" +
                    std::string(operation) + "\"");
  return false;
}

bool Component::callOperation(std::string_view operation, const CallArgument& argument) {
  return runtime().callOperation(*this, operation, argument);
}

void Component::callLater(std::string_view operation, float delaySeconds, float repeatSeconds) {
  if (!hasOperation(operation, "callLater")) return;
  // The scheduler takes an absolute due time: at scaled time 10 with a delay of 2.5, the call is
  // due at 12.5.
  runtime().scheduler().schedule(*this, operation, runtime().time().scaledTime + delaySeconds, repeatSeconds);
}

void Component::cancelCall(std::string_view operation) {
  if (hasOperation(operation, "cancelCall")) runtime().scheduler().cancel(*this, operation);
}
void Component::cancelAllCalls() { runtime().scheduler().cancelAll(*this); }
bool Component::isCallPending(std::string_view operation) const {
  // An unknown name is reported and reads as not pending.
  return hasOperation(operation, "isCallPending") && runtime().scheduler().isPending(*this, operation);
}

void Component::startSequence(Sequence sequence) {
  const Time& time = runtime().time();
  // Scaled time, real time and the frame count are all passed as the starting point.
  runtime().sequences().start(*this, std::move(sequence), time.scaledTime, time.realTime, time.frameCount);
}

void Component::stopAllSequences() { runtime().sequences().stopAll(*this); }

}  // namespace outrider
