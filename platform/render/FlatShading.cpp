#include "platform/render/FlatShading.h"

namespace outrider {

namespace {
// Batch2D marks a disc or ring by an angle span of more than a full turn.
constexpr float kFullTurn = 6.2831f;
}  // namespace

FlatShading flatShadingOf(const Vertex2D& vertex) {
  switch (static_cast<int>(vertex.shape.x + 0.5f)) {
    case 2: return vertex.extra.z - vertex.extra.y < kFullTurn ? FlatShading::Arc : FlatShading::Shapes;
    case 3: return FlatShading::Glyph;
    case 4: return FlatShading::Image;
    default: return FlatShading::Shapes;
  }
}

void splitByShading(const Batch2D& batch, const Batch2DCommand& command, std::vector<FlatRun>& runs) {
  const auto& indices = batch.indices();
  const auto& vertices = batch.vertices();
  const uint32_t end = command.firstIndex + command.indexCount;
  for (uint32_t i = command.firstIndex; i + 2 < end; i += 3) {
    // Every vertex of a shape carries its kind, so one per triangle tells.
    const FlatShading shading = flatShadingOf(vertices[indices[i]]);
    if (runs.empty() || runs.back().shading != shading ||
        runs.back().firstIndex + runs.back().indexCount != i)
      runs.push_back({shading, i, 0});
    runs.back().indexCount += 3;
  }
}

}  // namespace outrider
