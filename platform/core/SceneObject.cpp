/*
 * Holds the scene tree's links, the in-play flags derived from them and the components an object
 * owns. Changing the shown flag or the parent ends in refreshInPlay, which pushes the result down
 * the tree and into the components' own copies, so readers need not walk upwards. A new component
 * gets its back pointers before the runtime hears of it. Messages by name go out through the
 * runtime too.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/ComponentType.h"
#include "platform/core/Runtime.h"

namespace outrider {

LifeWatch lifeWatchOf(const SceneObject* object) { return object ? object->lifeToken() : LifeWatch(); }

SceneObject::SceneObject(Runtime& runtime, std::string name)
    : runtime_(runtime), name_(std::move(name)), transform_(*this), life_(std::make_shared<const bool>(true)) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::path() const {
  // A loop, not recursion: objects parented at run time may nest deeply.
  std::vector<const SceneObject*> chain;
  for (const SceneObject* at = this; at; at = at->parent_) chain.push_back(at);
  std::string text;
  for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
    if (!text.empty() || at != chain.rbegin()) text += '/';
    text += (*at)->name_;
  }
  return text;
}

void SceneObject::setShown(bool active) {
  if (shown_ == active) return;
  shown_ = active;
  refreshInPlay();
}

// Reads the parent's flag as already settled, so an object sets its own before visiting its
// children. A shown child of a hidden parent gets false here but keeps shown_, and so returns to
// play with the parent.
void SceneObject::refreshInPlay() {
  inPlay_ = shown_ && (!parent_ || parent_->inPlay_);
  for (auto& component : components_) component->objectInPlay_ = inPlay_;
  for (SceneObject* child : children_) child->refreshInPlay();
}

void SceneObject::keepAcrossSceneLoads() {
  // Only whole trees survive: a child is kept by keeping its root.
  if (parent_) setParent(nullptr, true);
  survivesLoad_ = true;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  for (SceneObject* at = parent; at; at = at->parent_)
    if (at == this) return;  // would make a loop
  // Read before the links change: afterwards these would be worked out from the new parent.
  glm::vec3 position = transform_.position();
  glm::quat rotation = transform_.rotation();
  glm::vec3 scale = transform_.worldScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Needed even when the world pose is not kept, since the same local values mean another place
  // under another parent.
  transform_.changedHere();
  if (keepWorldPose) {
    transform_.setPosition(position);
    transform_.setRotation(rotation);
    glm::vec3 parentScale = parent_ ? parent_->transform_.worldScale() : glm::vec3(1.0f);
    // World scale 6 under a parent of scale 2 becomes local 3. The floor avoids dividing by a
    // parent scale of zero.
    transform_.setLocalScale(scale / glm::max(parentScale, glm::vec3(1e-6f)));
  }
  refreshInPlay();
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (SceneObject* child : children_)
    if (child->name_ == name && !child->destroyed_) return child;
  return nullptr;
}

// For "Body/Seat" the first round finds Body and leaves "Seat"; the second finds no slash, takes
// the whole rest and ends. An empty path gives this object itself, a missing step null.
SceneObject* SceneObject::findDescendant(std::string_view path) const {
  const SceneObject* at = this;
  while (at && !path.empty()) {
    size_t slash = path.find('/');
    at = at->findChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(at);
}

Component& SceneObject::attachComponent(std::unique_ptr<Component> component, const ComponentType& type) {
  component->object_ = this;
  component->runtime_ = &runtime_;
  component->transform_ = &transform_;
  component->objectInPlay_ = inPlay_;
  component->type_ = &type;
  Component& added = *component;
  components_.push_back(std::move(component));
  ++componentChanges_;
  runtime_.registerCreated(added);
  return added;
}

int SceneObject::notify(std::string_view operation, const CallArgument& argument) {
  if (!inPlay_ || destroyed_) return 0;
  int received = 0;
  // Walk a copy: an operation may add components.
  std::vector<Component*> targets;
  for (const auto& component : components_) targets.push_back(component.get());
  // Checked again for each component, because an earlier operation may have destroyed a later one.
  for (Component* component : targets)
    if (!component->destroyed_ && component->type().operation(operation)) {
      runtime_.callOperation(*component, operation, argument);
      ++received;
    }
  return received;
}

}  // namespace outrider
