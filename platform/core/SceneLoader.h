#pragma once
// Builds scene objects from scene and template data (format: assets/README.md).

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/TemplateRef.h"

namespace outrider {

class Runtime;
class SceneObject;

class SceneLoader {
 public:
  // Every object of the scene first, then every onCreate in file order.
  static void loadScene(Runtime& runtime, const std::string& name);
  // One copy of a template at a world pose; its onCreate hooks run before this
  // returns, after it is in place.
  static SceneObject* copyTemplate(Runtime& runtime, const TemplateRef& source, SceneObject* parent,
                                  const glm::vec3& position, const glm::quat& rotation);
};

}  // namespace outrider
