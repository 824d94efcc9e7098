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

void LoadContext::defer(std::function<void(const LoadContext&)> resolve) {
  deferred_.push_back({where_, scopes_, std::move(resolve)});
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
SceneObject* byPath(const std::vector<SceneObject*>& candidates, const std::string& reference) {
  size_t slash = reference.find('/');
  std::string head = reference.substr(0, slash);
  for (SceneObject* object : candidates) {
    if (object->isDestroyed() || object->name() != head) continue;
    if (slash == std::string::npos) return object;
    if (SceneObject* found = object->findDescendant(reference.substr(slash + 1))) return found;
  }
  return nullptr;
}
}  // namespace

SceneObject* LoadContext::findObject(const std::string& reference) const {
  for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
    size_t slash = reference.find('/');
    if (reference.substr(0, slash) == scope->name) {
      if (slash == std::string::npos) return scope->root;
      if (SceneObject* found = scope->root->findDescendant(reference.substr(slash + 1))) return found;
    }
  }
  if (reference.find('/') != std::string::npos) {
    std::vector<SceneObject*> roots;
    for (SceneObject* object : created_)
      if (!object->parent() || std::find(created_.begin(), created_.end(), object->parent()) == created_.end())
        roots.push_back(object);
    if (SceneObject* found = byPath(roots, reference)) return found;
    return byPath(runtime_.rootObjects(), reference);
  }
  if (SceneObject* found = byPath(created_, reference)) return found;
  std::vector<SceneObject*> everything;
  for (const auto& object : runtime_.allObjects()) everything.push_back(object.get());
  return byPath(everything, reference);
}

}  // namespace outrider
