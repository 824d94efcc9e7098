/*
 * Stores the skid sections that the wheels report and turns them into one ribbon mesh, at most
 * once a frame. AddSkidMark only marks the ribbon stale; onAfterFrame then rebuilds it, however
 * many sections arrived since. All wheels share one ring and one count, and a caller continues its
 * own streak by passing back the number it last received. onCreate has to come first, because it
 * gives the ring its slots.
 */
#include "motorbike/Skidmarks.h"

#include <limits>

#include "motorbike/WheelSkidmarks.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Limits.h"
#include "platform/core/Runtime.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/DynamicMesh.h"

namespace outrider {

void Skidmarks::onCreate() {
  // A negative maxMarks becomes 0 here, since casting -1 to size_t would ask for an enormous
  // vector.
  skidmarks.assign(static_cast<size_t>(std::max(maxMarks, 0)), markSection{});
  if (DynamicMesh* holder = object().find<DynamicMesh>()) holder->ensureMesh();
}

// The mesh is built in world coordinates.
void Skidmarks::onFirstFrame() {
  if (transform().position() != glm::vec3(0.0f)) transform().setPosition(glm::vec3(0.0f));
}

int32_t Skidmarks::AddSkidMark(const glm::vec3& pos, const glm::vec3& normal, float intensity, int32_t lastIndex) {
  const SkidmarkLayout layout{maxMarks, markWidth, groundOffset};
  const int32_t before = numMarks;
  const int32_t number = addSkidMark(skidmarks, numMarks, layout, pos, normal, intensity, lastIndex);
  // A changed count is the sign that a section was stored; a refused one leaves the present mesh
  // standing and costs no rebuild.
  if (numMarks != before) updated = true;
  return number;
}

void Skidmarks::onAfterFrame() {
  if (!skidmake) {
    // The wheels are collected before anything is added, so that adding components cannot disturb
    // the walk over the runtime's list. This runs once: a wheel created later gets no
    // WheelSkidmarks from here.
    std::vector<WheelCollider*> wheels;
    for (Component* c : runtime().components())
      if (auto* wheel = dynamic_cast<WheelCollider*>(c)) wheels.push_back(wheel);
    for (WheelCollider* wheel : wheels) wheel->object().addComponent<WheelSkidmarks>();
    skidmake = true;
  }
  if (!updated) return;
  updated = false;
  rebuildMesh();
}

void Skidmarks::rebuildMesh() {
  DynamicMesh* holder = object().find<DynamicMesh>();
  if (!holder) return;
  Mesh& mesh = holder->ensureMesh();
  mesh.clear();
  buildSkidmarkMesh(skidmarks, numMarks, maxMarks, scratch_);
  // The arrays are handed over, so nothing may rely on the contents of scratch_ after this; the
  // next rebuild fills it anew.
  mesh.setVertices(std::move(scratch_.vertices));
  mesh.setNormals(std::move(scratch_.normals));
  mesh.setTangents(std::move(scratch_.tangents));
  mesh.setTriangles(std::move(scratch_.triangles));
  mesh.setColours(std::move(scratch_.colours));
  mesh.setUVs(std::move(scratch_.uvs));
}

namespace {
const ComponentRegistration<Skidmarks> skidmarksRegistration("Skidmarks", [](ComponentDefinition<Skidmarks>& d) {
  // None or fewer keeps no marks at all.
  d.field("maxMarks", &Skidmarks::maxMarks, std::numeric_limits<int>::min(), limits::kSkidMarks);
  d.field("markWidth", &Skidmarks::markWidth);
  d.field("groundOffset", &Skidmarks::groundOffset);
  d.field("minDistance", &Skidmarks::minDistance);
  d.field("indexShift", &Skidmarks::indexShift);
  d.field("numMarks", &Skidmarks::numMarks);
  d.field("skidmarks", &Skidmarks::skidmarks);
  d.field("updated", &Skidmarks::updated);
  d.field("skidmake", &Skidmarks::skidmake);
});
}  // namespace

}  // namespace outrider
