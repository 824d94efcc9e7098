/*
 * Decides which mesh a scene object draws and with which matrix. A custom mesh comes first, then a
 * built-in shape, then the mesh of a DynamicMesh on the same object. Built-in shapes come from a
 * shared cache, and where the shape allows it drawn() uses one unit-sized mesh and puts the size
 * into the matrix, so that objects of different sizes share a mesh. Each view keeps its last
 * results in slots and looks them up again only when a field they depend on has changed.
 */
#include "platform/render/MeshView.h"

#include <algorithm>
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

// The cache holds weak pointers, so a mesh lives as long as some caller keeps the returned
// pointer. Equal arguments give the same mesh while it is alive.
std::shared_ptr<Mesh> shapeMesh(MeshShape shape, glm::vec3 size, int segments, float innerRatio) {
  if (shape == MeshShape::None) return nullptr;
  // Must come before the reset to 0 below, which it would otherwise raise to 3.
  segments = std::clamp(segments, 3, 128);
  // Fields a shape does not use must not split its meshes (and so its draws).
  if (shape == MeshShape::Box || shape == MeshShape::Plane) segments = 0;
  if (shape != MeshShape::Ring) innerRatio = 0.0f;
  using Key = std::tuple<int, float, float, float, int, float>;
  static std::mutex mutex;
  static std::map<Key, std::weak_ptr<Mesh>> made;
  const Key key{int(shape), size.x, size.y, size.z, segments, innerRatio};
  std::lock_guard lock(mutex);
  if (auto found = made.find(key); found != made.end())
    if (auto alive = found->second.lock()) return alive;
  // size.x is a diameter; for round shapes size.z has no effect.
  const float radius = size.x * 0.5f;
  MeshData data;
  switch (shape) {
    case MeshShape::Box: data = shapes::box(size); break;
    case MeshShape::Cylinder: data = shapes::cylinder(radius, size.y, segments); break;
    case MeshShape::Cone: data = shapes::cone(radius, size.y, segments); break;
    case MeshShape::Sphere: data = shapes::sphere(radius, segments, std::max(segments / 2, 3)); break;
    case MeshShape::Capsule: data = shapes::capsule(radius, size.y, segments, std::max(segments / 4, 2)); break;
    case MeshShape::Plane: data = shapes::plane({size.x, size.z}); break;
    // The hole stays just smaller than the rim, so the ring keeps some width even at a ratio of 1
    // or more.
    case MeshShape::Ring: data = shapes::ring(radius * std::clamp(innerRatio, 0.0f, 0.999f), radius, segments * 2); break;
    case MeshShape::None: break;
  }
  auto mesh = std::make_shared<Mesh>(std::move(data));
  // Sizes changed every frame would pile up entries for meshes long gone.
  if (made.size() > 1024) std::erase_if(made, [](const auto& entry) { return entry.second.expired(); });
  // Assigned rather than emplaced, because an expired entry may still sit under this key.
  made[key] = mesh;
  return mesh;
}

// Gives the scale that turns the shape's unit-sized mesh into one of `size`, or zero when it must
// be built at its real size. A cylinder of size (2, 5, 9) gives (2, 5, 2).
glm::vec3 unitStretch(MeshShape shape, glm::vec3 size) {
  glm::vec3 stretch(0.0f);
  switch (shape) {
    case MeshShape::Box: stretch = size; break;
    case MeshShape::Cylinder:
    case MeshShape::Cone: stretch = {size.x, size.y, size.x}; break;
    case MeshShape::Sphere: stretch = glm::vec3(size.x); break;
    // Flat on the xz plane: the height is left as it is, so the normals stay upright.
    case MeshShape::Plane: stretch = {size.x, 1.0f, size.z}; break;
    // A ring stretched would be the same ring, but the scenes' few rings share
    // nothing, and a thin ring's many edges would each move a rounding's worth.
    case MeshShape::Ring:
    case MeshShape::Capsule:
    case MeshShape::None: return glm::vec3(0.0f);
  }
  constexpr float kThinnest = 1e-4f;  // metres; the normals come from the stretch's inverse
  // Negative sizes fail this test too and so take the real-size path.
  return glm::all(glm::greaterThanEqual(stretch, glm::vec3(kThinnest))) ? stretch : glm::vec3(0.0f);
}

// Adds a default material to an empty list, so the reference is valid; it stays so until the list
// is resized.
Material& MeshView::material() {
  if (materials.empty()) materials.emplace_back();
  return materials.front();
}

void MeshView::setMaterial(int index, const Material& m) {
  if (index < 0) return;
  // The gap is filled with copies of the last material: with one entry, index 3 makes four, of
  // which 1 and 2 repeat the first.
  if (static_cast<size_t>(index) >= materials.size()) materials.resize(size_t(index) + 1, materials.empty() ? Material{} : materials.back());
  materials[size_t(index)] = m;
}

// `slot` holds the shared pointers that keep its meshes alive, so raw pointers taken from it last
// only until it is rebuilt.
const MeshView::Built& MeshView::built(Built& slot, glm::vec3 wanted) const {
  if (!slot.mesh || slot.shape != shape || slot.size != wanted || slot.segments != segments ||
      slot.innerRatio != innerRatio) {
    slot.mesh = shapeMesh(shape, wanted, segments, innerRatio);
    const bool round = shape == MeshShape::Cylinder || shape == MeshShape::Cone || shape == MeshShape::Sphere ||
                       shape == MeshShape::Capsule;
    // 16 segments give a coarse mesh of 8. With 6 or fewer there is nothing to save, and the slot
    // has no coarse mesh.
    const int fewer = std::max(6, segments / 2);
    slot.coarse = round && fewer < segments ? shapeMesh(shape, wanted, fewer, innerRatio) : nullptr;
    slot.shape = shape;
    slot.size = wanted;
    slot.segments = segments;
    slot.innerRatio = innerRatio;
  }
  return slot;
}

const Mesh* MeshView::mesh() const {
  if (custom_) return custom_.get();
  if (shape == MeshShape::None) {
    const auto* holder = object().find<DynamicMesh>();
    return holder ? holder->mesh() : nullptr;
  }
  // Real size, in a slot apart from the unit mesh of drawn(), so that calling both in turn does
  // not rebuild either.
  return built(sized_, size).mesh.get();
}

const Mesh* MeshView::coarseMesh() const {
  if (custom_ || shape == MeshShape::None) return nullptr;
  return built(sized_, size).coarse.get();
}

glm::mat4 MeshView::drawMatrix() const {
  glm::mat4 world = transform().worldMatrix();
  // Applied on the object's side of the matrix, so the offset turns and scales with the object.
  if (centre != glm::vec3(0.0f)) world = glm::translate(world, centre);
  return world;
}

// Mesh and matrix belong together: a unit mesh drawn with plain drawMatrix() would lose its size.
MeshView::Drawn MeshView::drawn() const {
  if (custom_ || shape == MeshShape::None) return {mesh(), nullptr, drawMatrix()};
  const glm::vec3 stretch = unitStretch(shape, size);
  if (stretch == glm::vec3(0.0f)) {
    const Built& sized = built(sized_, size);
    return {sized.mesh.get(), sized.coarse.get(), drawMatrix()};
  }
  const Built& unit = built(unit_, glm::vec3(1.0f));
  // The stretch acts on the vertices before `centre` is added, so the offset itself is not
  // stretched.
  return {unit.mesh.get(), unit.coarse.get(), glm::scale(drawMatrix(), stretch)};
}

}  // namespace outrider
