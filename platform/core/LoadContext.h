#pragma once
// What the scene loader knows while it fills fields from data: where it is (for
// messages), how to find objects named by references, and the references it
// resolves once every object of the load exists.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace outrider {

class Runtime;
class SceneObject;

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
  void defer(std::function<void(const LoadContext&)> resolve);
  void resolveDeferred();

  // Objects created by this load; references look among them first, then the scene.
  void addCreated(SceneObject* object) { created_.push_back(object); }
  const std::vector<SceneObject*>& created() const { return created_; }
  // A reference is an object path ("Canvas/Speed") or a plain name.
  SceneObject* findObject(const std::string& reference) const;

 private:
  Runtime& runtime_;
  DataLocation where_;
  std::vector<std::pair<DataLocation, std::function<void(const LoadContext&)>>> deferred_;
  std::vector<SceneObject*> created_;
};

}  // namespace outrider
