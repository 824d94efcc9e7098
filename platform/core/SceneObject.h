#pragma once
// A named thing in the scene: tag, layer, active flag, a transform, children and
// the components that give it behaviour.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/CallArgument.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace outrider {

class Runtime;

class SceneObject {
 public:
  SceneObject(Runtime& runtime, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Runtime& runtime() const { return runtime_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool hasTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }
  // "Root/Child/Leaf": how logs, dumps and scene data name an object.
  std::string path() const;

  bool isShown() const { return shown_; }
  bool isInPlay() const { return inPlay_; }
  void setShown(bool active);

  bool survivesSceneLoad() const { return survivesLoad_; }
  // Keeps this root object (and its children) when another scene is loaded.
  void keepAcrossSceneLoads();
  bool isDestroyed() const { return destroyed_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  // keepWorldPose: the object stays where it is in the world under its new parent.
  void setParent(SceneObject* parent, bool keepWorldPose = true);
  SceneObject* findChild(std::string_view name) const;
  // Any descendant by slash-separated path of names, e.g. "Body/Seat".
  SceneObject* findDescendant(std::string_view path) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Goes up each time a component is added here or destroyed: a look-up kept
  // while it stays the same still finds what find<T>() would (KeptFind.h).
  uint32_t componentChanges() const { return componentChanges_; }

  template <class T, class... Args>
  T& addComponent(Args&&... args);

  template <class T>
  T* find() const {
    for (const auto& component : components_)
      if (auto* found = dynamic_cast<T*>(component.get()); found && !component->destroyed_) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findAll() const {
    std::vector<T*> found;
    for (const auto& component : components_)
      if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyed_) found.push_back(typed);
    return found;
  }
  // This object first, then its descendants depth-first; inactive ones only if asked.
  template <class T>
  T* findBelow(bool includeHidden = false) const {
    if (!includeHidden && !inPlay_) return nullptr;
    if (T* own = find<T>()) return own;
    for (SceneObject* child : children_)
      if (T* found = child->findBelow<T>(includeHidden)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findAllBelow(bool includeHidden = false) const {
    std::vector<T*> found;
    collectInChildren(found, includeHidden);
    return found;
  }
  // This object first, then its parents upwards.
  template <class T>
  T* findAbove() const {
    for (const SceneObject* at = this; at; at = at->parent_)
      if (T* found = at->find<T>()) return found;
    return nullptr;
  }

  // A message by name: calls the named operation on every component of this
  // object that has one. No receiver is required. Returns how many received it.
  int notify(std::string_view operation, const CallArgument& argument = {});

  const LifeToken& lifeToken() const { return life_; }

  // Adds a component made elsewhere (the scene loader); prefer addComponent.
  Component& attachComponent(std::unique_ptr<Component> component, const ComponentType& type);

 private:
  friend class Runtime;
  template <class T>
  void collectInChildren(std::vector<T*>& found, bool includeHidden) const {
    if (!includeHidden && !inPlay_) return;
    for (T* own : findAll<T>()) found.push_back(own);
    for (SceneObject* child : children_) child->collectInChildren(found, includeHidden);
  }
  void refreshInPlay();

  Runtime& runtime_;
  std::string name_;
  std::string tag_;  // empty: no tag
  int layer_ = 0;
  bool shown_ = true;
  bool inPlay_ = true;
  bool survivesLoad_ = false;
  bool destroyed_ = false;
  Transform transform_;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  uint32_t componentChanges_ = 0;
  LifeToken life_;
};

}  // namespace outrider

#include "platform/core/ComponentRegistry.h"

namespace outrider {
template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  return static_cast<T&>(attachComponent(std::move(component), ComponentRegistry::instance().typeOf<T>()));
}
}  // namespace outrider
