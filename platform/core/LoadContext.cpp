/*
 * Finds the objects that scene data refers to and puts the place in the data into each error
 * message. References met while fields are read are stored by defer and run together by
 * resolveDeferred, each with the location and template scopes it was met under. findObject then
 * searches from the nearest surroundings outwards: template scopes, objects of this load, the
 * whole runtime.
 */
#include "platform/core/LoadContext.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneDataError.h"

namespace outrider {

std::string DataLocation::describe(const std::string& problem) const {
  std::string text = file;
  if (!object.empty()) text += ": object '" + object + "'";
  if (!field.empty()) text += ": field '" + field + "'";
  return text + ": " + problem;
}

void LoadContext::fail(const std::string& problem) const { throw SceneDataError(where_.describe(problem)); }

void LoadContext::defer(std::function<void(LoadContext&)> resolve) {
  // Location and scopes are copied because the loader has moved on by the time `resolve` runs.
  deferred_.push_back({field_, where_, scopes_, std::move(resolve)});
}

void LoadContext::beginField(const Component* component, const void* field) {
  field_ = {component, field};
  // The key is the whole field, so the references of all elements in a list go together.
  std::erase_if(deferred_, [this](const Deferred& deferred) { return deferred.field == field_; });
}

void LoadContext::resolveDeferred() {
  // Resolving never adds more: references do not create objects.
  for (auto& deferred : deferred_) {
    where_ = deferred.where;
    scopes_ = deferred.scopes;
    deferred.resolve(*this);
  }
  where_ = {where_.file, "", ""};
  scopes_.clear();
  deferred_.clear();
}

namespace {
SceneObject* resolvePath(SceneObject* object, const std::string& reference, size_t slash) {
  return slash == std::string::npos ? object : object->findDescendant(reference.substr(slash + 1));
}

// The first candidate named like the reference's head that holds the rest of its path.
template <class Candidates, class ToObject>
SceneObject* byPath(const Candidates& candidates, const std::string& reference, ToObject toObject) {
  // "Canvas/Speed" gives the head "Canvas" and leaves "Speed" for findDescendant; without a slash
  // the whole text is the head.
  size_t slash = reference.find('/');
  std::string head = reference.substr(0, slash);
  for (const auto& candidate : candidates) {
    SceneObject* object = toObject(candidate);
    // A candidate with the right name but without the rest of the path doesn't end the search.
    if (object->isDestroyed() || object->name() != head) continue;
    if (SceneObject* found = resolvePath(object, reference, slash)) return found;
  }
  return nullptr;
}

SceneObject* itself(SceneObject* object) { return object; }
SceneObject* owned(const std::unique_ptr<SceneObject>& object) { return object.get(); }
}  // namespace

SceneObject* LoadContext::findObject(const std::string& reference) const {
  // Innermost template first. The name saved with the scope is compared, not the root's present
  // one.
  for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
    size_t slash = reference.find('/');
    if (reference.substr(0, slash) == scope->name)
      if (SceneObject* found = resolvePath(scope->root, reference, slash)) return found;
  }
  if (reference.find('/') != std::string::npos) {
    std::vector<SceneObject*> roots;
    // An object whose parent was not made by this load counts as a root too, such as a copy placed
    // under an existing object.
    for (SceneObject* object : created_)
      if (!object->parent() || std::find(created_.begin(), created_.end(), object->parent()) == created_.end())
        roots.push_back(object);
    if (SceneObject* found = byPath(roots, reference, itself)) return found;
    return byPath(runtime_.rootObjects(), reference, itself);
  }
  // A plain name can match at any depth, unlike the head of a path.
  if (SceneObject* found = byPath(created_, reference, itself)) return found;
  return byPath(runtime_.allObjects(), reference, owned);
}

}  // namespace outrider
