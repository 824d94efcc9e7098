/*
 * Turns scene and template JSON into live objects of a Runtime. Both entry points make one Builder
 * per load, feed it entries through build(), which calls itself for children and template roots,
 * and then call finish(). Building creates objects, sets their properties and attaches components;
 * references and onCreate hooks wait for finish(), so a hook finds the whole load in place. One
 * LoadContext follows the file, object and field being read, so that errors can name the place.
 */
#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Limits.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneDataError.h"
#include "platform/math/Math.h"

namespace outrider {

namespace {

// A key has to be listed here as well as read in build() or applyProperties(); one that is only
// read there is refused as unknown first.
const std::set<std::string> kObjectKeys = {"name",           "tag",      "layer",    "active",     "position",
                                           "rotation",       "scale",    "template", "components", "children",
                                           "keepAcrossLoads", "override"};

// Builds one load's objects; references are resolved and onCreate hooks run
// once all of them exist.
class Builder {
 public:
  Builder(Runtime& runtime, std::string file) : runtime_(runtime), context_(runtime, std::move(file)) {
    runtime_.pushCreationBatch(&created_);
  }
  // Covers a load that ends in an exception before finish() has popped the batch; otherwise the
  // runtime would keep a pointer to a list that is gone.
  ~Builder() {
    if (!finished_) runtime_.popCreationBatch();
  }

  SceneObject& build(const Json& data, SceneObject* parent) {
    if (!data.is_object()) context_.fail("an object entry must be a JSON object");
    std::string savedObject = context_.where().object;
    context_.where().object = parentPath(parent) + displayName(data);
    context_.where().field.clear();
    // Ancestors from outside this load count too, so a template copied under a deep parent reaches
    // the limit sooner. A chain of exactly kObjectDepth objects still passes.
    if (depthOf(parent) >= limits::kObjectDepth)
      context_.fail("nested deeper than " + std::to_string(limits::kObjectDepth) + " objects");
    for (const auto& [key, value] : data.items())
      if (!kObjectKeys.count(key)) failField(key, "unknown field");

    // Read and cleared in one step, so that the children built further down do not count as
    // template roots too.
    bool templateRoot = std::exchange(startingTemplate_, false);
    // An entry with "template" makes one object, not two: the template's root is built completely,
    // then this entry is applied on top. A template with layer 3 used by an entry with layer 5
    // ends at 5; an entry without "layer" keeps 3.
    SceneObject& object = data.contains("template") ? buildFromTemplate(data, parent) : create(data, parent);
    if (templateRoot) context_.pushTemplateScope(&object);
    applyProperties(object, data);
    if (data.contains("components")) addComponents(object, data["components"]);
    // Comes after the components, so an override can reach those this entry adds, and before the
    // children, so its paths find the template's children but not this entry's own.
    if (data.contains("override")) applyOverrides(object, data["override"]);
    if (data.contains("children")) {
      if (!data["children"].is_array()) failField("children", "expected an array");
      for (const auto& child : data["children"]) build(child, &object);
    }
    if (templateRoot) context_.popTemplateScope();
    context_.where().object = savedObject;
    context_.where().field.clear();
    return object;
  }

  // References, then every onCreate in creation order.
  void finish() {
    context_.resolveDeferred();
    // Popped before the hooks run, so that components attached by a hook do not join created_
    // while it is being walked. With finished_ set as well, a hook that throws does not make the
    // destructor pop a second time.
    runtime_.popCreationBatch();
    finished_ = true;
    runtime_.runCreateHooks(created_);
  }

  LoadContext& context() { return context_; }

 private:
  static std::string displayName(const Json& data) {
    for (const char* key : {"name", "template"})
      if (data.contains(key) && data[key].is_string()) return data[key].get<std::string>();
    return "Object";
  }
  static std::string parentPath(SceneObject* parent) { return parent ? parent->path() + "/" : std::string(); }
  static int depthOf(const SceneObject* object) {
    int depth = 0;
    for (; object; object = object->parent()) ++depth;
    return depth;
  }

  [[noreturn]] void failField(const std::string& field, const std::string& problem) {
    context_.where().field = field;
    context_.fail(problem);
  }

  SceneObject& create(const Json& data, SceneObject* parent) {
    std::string name = "Object";
    if (data.contains("name")) {
      context_.where().field = "name";
      name = codec::readText(data["name"], context_);
    }
    if (context_.created().size() >= static_cast<size_t>(limits::kObjectsPerLoad))
      context_.fail("more than " + std::to_string(limits::kObjectsPerLoad) + " objects in one load");
    SceneObject& object = runtime_.createObject(name, parent);
    context_.addCreated(&object);
    return object;
  }

  SceneObject& buildFromTemplate(const Json& data, SceneObject* parent) {
    context_.where().field = "template";
    const std::string& name = codec::readText(data["template"], context_);
    // Catches a template that contains itself directly or through others, such as A holding B
    // holding A, which would recurse without end. Names leave the stack once built, so the same
    // template may appear twice side by side.
    if (std::find(templateStack_.begin(), templateStack_.end(), name) != templateStack_.end())
      context_.fail("template \"" + name + "\" includes itself");
    std::shared_ptr<const Json> source;
    try {
      source = runtime_.assets().templateData(name);
    } catch (const SceneDataError& error) {
      context_.fail(error.what());
    }
    templateStack_.push_back(name);
    DataLocation saved = context_.where();
    context_.where() = {runtime_.assets().templatePath(name).string(), "", ""};
    startingTemplate_ = true;
    SceneObject& object = build(*source, parent);
    context_.where() = saved;
    templateStack_.pop_back();
    return object;
  }

  void applyProperties(SceneObject& object, const Json& data) {
    // Returns false and leaves the value alone when the key is absent, so setters run only for
    // keys the entry has and a template's settings survive.
    auto read = [&](const char* key, auto& value) {
      if (!data.contains(key)) return false;
      context_.where().field = key;
      FieldCodec<std::decay_t<decltype(value)>>::read(data[key], value, context_);
      return true;
    };
    std::string text;
    if (data.contains("template") && read("name", text)) object.setName(text);
    if (read("tag", text)) object.setTag(text);
    int layer = 0;
    if (read("layer", layer)) {
      if (layer < 0 || layer > 31) context_.fail("a layer is 0 to 31");
      object.setLayer(layer);
    }
    glm::vec3 vector{0.0f};
    if (read("position", vector)) object.transform().setLocalPosition(vector);
    if (read("rotation", vector)) object.transform().setLocalRotation(euler(vector));
    float uniform = 1.0f;
    // A single number scales all axes alike: 2 becomes (2, 2, 2). Anything else has to read as a
    // vector.
    if (data.contains("scale") && data["scale"].is_number()) {
      if (read("scale", uniform)) object.transform().setLocalScale(glm::vec3(uniform));
    } else if (read("scale", vector)) {
      object.transform().setLocalScale(vector);
    }
    bool flag = true;
    if (read("active", flag)) object.setShown(flag);
    // A false is accepted but undoes nothing: an entry cannot take back this setting from its
    // template.
    if (read("keepAcrossLoads", flag) && flag) object.keepAcrossSceneLoads();
    context_.where().field.clear();
  }

  void addComponents(SceneObject& object, const Json& list) {
    if (!list.is_array()) failField("components", "expected an array");
    for (const auto& entry : list) {
      if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        failField("components", "each component needs a \"type\"");
      std::string typeName = entry["type"].get<std::string>();
      const ComponentType* type = ComponentRegistry::instance().find(typeName);
      if (!type || !type->canCreate()) failField("components", "unknown component type '" + typeName + "'");
      std::unique_ptr<Component> component = type->create();
      // Fields are read before attaching, so the object receives a component that already has its
      // saved values and enabled flag.
      readFields(*component, *type, entry);
      object.attachComponent(std::move(component), *type);
    }
  }

  void readFields(Component& component, const ComponentType& type, const Json& entry) {
    for (const auto& [key, value] : entry.items()) {
      if (key == "type") continue;
      context_.where().field = type.name() + "." + key;
      if (key == "enabled") {
        bool enabled = true;
        FieldCodec<bool>::read(value, enabled, context_);
        component.setEnabled(enabled);
        continue;
      }
      const FieldInfo* field = type.field(key);
      if (!field) context_.fail("unknown field");
      context_.beginField(&component, field);
      field->read(component, value, context_);
      context_.endField();
    }
    context_.where().field.clear();
  }

  // "override": {"BikeControl": {...}, "Body/Seat:MeshView": {...}} sets fields
  // on a template copy's components.
  void applyOverrides(SceneObject& object, const Json& overrides) {
    if (!overrides.is_object()) failField("override", "expected an object");
    for (const auto& [key, fields] : overrides.items()) {
      // The last colon splits the key: "Body/Seat:MeshView" gives the path "Body/Seat" and the
      // type "MeshView". Without a colon the object itself is meant.
      size_t colon = key.rfind(':');
      std::string path = colon == std::string::npos ? "" : key.substr(0, colon);
      std::string typeName = colon == std::string::npos ? key : key.substr(colon + 1);
      SceneObject* target = path.empty() ? &object : object.findDescendant(path);
      if (!target) failField("override." + key, "no child '" + path + "'");
      const ComponentType* type = ComponentRegistry::instance().find(typeName);
      Component* component = nullptr;
      // Matches the exact type, and the last match wins if there are several. An unknown type name
      // leaves type null, which matches nothing and ends in the error below, before type is
      // dereferenced.
      for (const auto& candidate : target->components())
        if (&candidate->type() == type) component = candidate.get();
      if (!component) failField("override." + key, "no component '" + typeName + "' there");
      if (!fields.is_object()) failField("override." + key, "expected an object");
      readFields(*component, *type, fields);
    }
  }

  Runtime& runtime_;
  LoadContext context_;
  std::vector<Component*> created_;
  std::vector<std::string> templateStack_;
  bool finished_ = false;
  bool startingTemplate_ = false;  // the next object built is a template's root
};

// Templates being copied right now, outermost first. A copy whose onCreate hooks
// ask for another copy of a template still being made would never end.
std::vector<std::string> copiesUnderway;

// Works across Builders, which templateStack_ cannot: each copy has its own Builder, and its hooks
// run inside finish() while the copy is still listed. If a hook in A copies B and a hook in B
// copies A, the chain reads A -> B -> A.
class CopyUnderway {
 public:
  CopyUnderway(Runtime& runtime, const std::string& name) {
    if (std::find(copiesUnderway.begin(), copiesUnderway.end(), name) != copiesUnderway.end()) {
      std::string chain;
      for (const auto& outer : copiesUnderway) chain += outer + " -> ";
      throw SceneDataError(runtime.assets().templatePath(name).string() + ": template \"" + name +
                           "\" is copied again while its own copy is made (" + chain + name + ")");
    }
    copiesUnderway.push_back(name);
  }
  ~CopyUnderway() { copiesUnderway.pop_back(); }
  CopyUnderway(const CopyUnderway&) = delete;
  CopyUnderway& operator=(const CopyUnderway&) = delete;
};

}  // namespace

void SceneLoader::loadScene(Runtime& runtime, const std::string& name) {
  std::shared_ptr<const Json> data = runtime.assets().scene(name);
  Builder builder(runtime, runtime.assets().scenePath(name).string());
  LoadContext& context = builder.context();
  if (!data->is_object() || !data->contains("objects") || !(*data)["objects"].is_array())
    context.fail("a scene is an object with an \"objects\" array");
  for (const auto& [key, value] : data->items())
    if (key != "objects" && key != "about") {
      context.where().field = key;
      context.fail("unknown field");
    }
  for (const auto& object : (*data)["objects"]) builder.build(object, nullptr);
  builder.finish();
}

SceneObject* SceneLoader::copyTemplate(Runtime& runtime, const TemplateRef& source, SceneObject* parent,
                                      const glm::vec3& position, const glm::quat& rotation) {
  if (!source) return nullptr;
  CopyUnderway underway(runtime, source.name());
  Builder builder(runtime, runtime.assets().templatePath(source.name()).string());
  SceneObject& object = builder.build(Json{{"template", source.name()}}, parent);
  // Set after the build, so it replaces the template's own position and rotation, and before
  // finish(), so onCreate hooks already see the final pose.
  object.transform().setPositionAndRotation(position, rotation);
  builder.finish();
  return &object;
}

}  // namespace outrider
