#include "platform/render/MeshView.h"

#include <map>
#include <mutex>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/ComponentDefinition.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StructDefinition.h"
#include "platform/render/DynamicMesh.h"

namespace outrider {

namespace {
const ComponentRegistration<MeshView> meshViewRegistration("MeshView", [](ComponentDefinition<MeshView>& d) {
  d.field("shape", &MeshView::shape);
  d.field("size", &MeshView::size);
  d.field("centre", &MeshView::centre);
  d.field("segments", &MeshView::segments);
  d.field("innerRatio", &MeshView::innerRatio);
  d.field("materials", &MeshView::materials);
  d.field("castShadows", &MeshView::castShadows);
});
}  // namespace

std::shared_ptr<Mesh> shapeMesh(MeshShape shape, glm::vec3 size, int segments, float innerRatio) {
  if (shape == MeshShape::None) return nullptr;
  segments = std::clamp(segments, 3, 128);
  using Key = std::tuple<int, float, float, float, int, float>;
  static std::mutex mutex;
  static std::map<Key, std::weak_ptr<Mesh>> made;
  const Key key{int(shape), size.x, size.y, size.z, segments, innerRatio};
  std::lock_guard lock(mutex);
  if (auto found = made.find(key); found != made.end())
    if (auto alive = found->second.lock()) return alive;
  const float radius = size.x * 0.5f;
  MeshData data;
  switch (shape) {
    case MeshShape::Box: data = shapes::box(size); break;
    case MeshShape::Cylinder: data = shapes::cylinder(radius, size.y, segments); break;
    case MeshShape::Cone: data = shapes::cone(radius, size.y, segments); break;
    case MeshShape::Sphere: data = shapes::sphere(radius, segments, std::max(segments / 2, 3)); break;
    case MeshShape::Capsule: data = shapes::capsule(radius, size.y, segments, std::max(segments / 4, 2)); break;
    case MeshShape::Plane: data = shapes::plane({size.x, size.z}); break;
    case MeshShape::Ring: data = shapes::ring(radius * std::clamp(innerRatio, 0.0f, 0.999f), radius, segments * 2); break;
    case MeshShape::None: break;
  }
  auto mesh = std::make_shared<Mesh>(std::move(data));
  // Sizes changed every frame would pile up entries for meshes long gone.
  if (made.size() > 1024) std::erase_if(made, [](const auto& entry) { return entry.second.expired(); });
  made[key] = mesh;
  return mesh;
}

Material& MeshView::material() {
  if (materials.empty()) materials.emplace_back();
  return materials.front();
}

void MeshView::setMaterial(int index, const Material& m) {
  if (index < 0) return;
  if (static_cast<size_t>(index) >= materials.size()) materials.resize(size_t(index) + 1, materials.empty() ? Material{} : materials.back());
  materials[size_t(index)] = m;
}

const Mesh* MeshView::mesh() const {
  if (custom_) return custom_.get();
  if (shape == MeshShape::None) {
    const auto* holder = object().find<DynamicMesh>();
    return holder ? holder->mesh() : nullptr;
  }
  if (!shaped_ || builtShape_ != shape || builtSize_ != size || builtSegments_ != segments ||
      builtInner_ != innerRatio) {
    shaped_ = shapeMesh(shape, size, segments, innerRatio);
    const bool round = shape == MeshShape::Cylinder || shape == MeshShape::Cone || shape == MeshShape::Sphere ||
                       shape == MeshShape::Capsule;
    const int fewer = std::max(6, segments / 2);
    coarse_ = round && fewer < segments ? shapeMesh(shape, size, fewer, innerRatio) : nullptr;
    builtShape_ = shape;
    builtSize_ = size;
    builtSegments_ = segments;
    builtInner_ = innerRatio;
  }
  return shaped_.get();
}

const Mesh* MeshView::coarseMesh() const {
  if (custom_ || shape == MeshShape::None) return nullptr;
  mesh();  // brings the shapes up to date
  return coarse_.get();
}

glm::mat4 MeshView::drawMatrix() const {
  glm::mat4 world = transform().worldMatrix();
  if (centre != glm::vec3(0.0f)) world = glm::translate(world, centre);
  return world;
}

}  // namespace outrider
