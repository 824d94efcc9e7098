#pragma once
// What the scene loader knows while it fills fields from data: where it is (for
// messages), how to find objects named by references, and the references it
// resolves once every object of the load exists.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"

namespace outrider {

class Runtime;
class SceneObject;
class Component;

struct DataLocation {
  std::string file;
  std::string object;
  std::string field;
  std::string describe(const std::string& problem) const;
};

class LoadContext {
 public:
  LoadContext(Runtime& runtime, std::string file) : runtime_(runtime) { where_.file = std::move(file); }

  Runtime& runtime() const { return runtime_; }
  DataLocation& where() { return where_; }
  const DataLocation& where() const { return where_; }
  [[noreturn]] void fail(const std::string& problem) const;

  // Runs after every object of this load exists, at the same location for messages.
  void defer(std::function<void(LoadContext&)> resolve);
  void resolveDeferred();
  // Deferred references write into the value of the field being read. Reading a
  // field again (an override of a template's value) replaces that value, so the
  // references read the first time are dropped: their targets no longer exist.
  void beginField(const Component* component, const void* field);
  void endField() { field_ = {}; }

  // Objects created by this load; references look among them first, then the scene.
  void addCreated(SceneObject* object) { created_.push_back(object); }
  const std::vector<SceneObject*>& created() const { return created_; }
  // A reference is an object path ("Canvas/Speed") or a plain name. Inside a
  // template, paths start at the template's root under its own name, however
  // the copy is named later.
  SceneObject* findObject(const std::string& reference) const;
  void pushTemplateScope(SceneObject* root) { scopes_.push_back({root, root->name()}); }
  void popTemplateScope() { scopes_.pop_back(); }

 private:
  Runtime& runtime_;
  DataLocation where_;
  struct Scope {
    SceneObject* root;
    std::string name;
  };
  struct FieldKey {
    const Component* component = nullptr;
    const void* field = nullptr;
    bool operator==(const FieldKey&) const = default;
  };
  struct Deferred {
    FieldKey field;
    DataLocation where;
    std::vector<Scope> scopes;
    std::function<void(LoadContext&)> resolve;
  };
  std::vector<Deferred> deferred_;
  FieldKey field_;
  std::vector<Scope> scopes_;
  std::vector<SceneObject*> created_;
};

}  // namespace outrider
