#pragma once
// Base of every piece of behaviour attached to a scene object. The runtime calls
// the hooks at fixed moments of the frame (see Runtime.h for the order).

#include <string>
#include <string_view>

#include "platform/core/CallArgument.h"
#include "platform/core/PointerEvent.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace outrider {

class Collider;
class ComponentType;
class Runtime;
class SceneObject;
class Transform;

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  // Both kept in the component: hooks reach them every frame.
  Transform& transform() const { return *transform_; }
  Runtime& runtime() const { return *runtime_; }
  const ComponentType& type() const { return *type_; }
  const std::string& typeName() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  // Read by every hook call: kept in the component itself so the check costs
  // no trip to the object.
  bool isLive() const { return enabled_ && !destroyed_ && objectInPlay_; }

  // Lifecycle: onCreate once when the object is created (a loaded scene creates
  // everything first), onFirstFrame before the first onFrame, onDestroy last.
  virtual void onCreate() {}
  virtual void onFirstFrame() {}
  virtual void onFrame() {}
  virtual void onPhysicsStep() {}
  virtual void onAfterFrame() {}
  virtual void onDestroy() {}
  // Another collider entered, or stays in, a trigger volume of this object.
  virtual void onVolumeEnter(Collider&) {}
  virtual void onVolumeStay(Collider&) {}
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerEnter(const PointerEvent&) {}
  virtual void onPointerLeave(const PointerEvent&) {}

  // Runs one of this type's named operations. A name the type does not have is
  // a mistake in the calling code: reported in one line, nothing runs, false.
  bool callOperation(std::string_view operation, const CallArgument& argument = {});

  // Scheduled calls of this component's named operations, on scaled time; an
  // unknown name is reported as callOperation does.
  void callLater(std::string_view operation, float delaySeconds, float repeatSeconds = 0.0f);
  void cancelCall(std::string_view operation);
  void cancelAllCalls();
  bool isCallPending(std::string_view operation) const;

  // Timed sequences run from the frame's sequence phase; they stop when the
  // component is destroyed or its object is deactivated.
  void startSequence(Sequence sequence);
  void stopAllSequences();

  const LifeToken& lifeToken() const { return life_; }

 private:
  friend class SceneObject;
  friend class Runtime;
  // True if the type has the operation; otherwise reports the mistake made by `use`.
  bool hasOperation(std::string_view operation, std::string_view use) const;

  SceneObject* object_ = nullptr;
  Runtime* runtime_ = nullptr;
  Transform* transform_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool objectInPlay_ = true;  // the object's isInPlay(), kept by the object
  bool created_ = false;
  bool firstFrameDone_ = false;
  bool destroyed_ = false;
  LifeToken life_;
};

}  // namespace outrider
