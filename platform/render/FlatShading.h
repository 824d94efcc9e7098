#pragma once
// The 2D program comes in one variant per kind of shape, because a software
// rasteriser runs every branch of a shader for every pixel: a panel must not
// pay for the arc's angle maths or the glyph's texture lookup. A command of a
// Batch2D is drawn as runs of consecutive triangles that share a variant.

#include <cstdint>
#include <vector>

#include "platform/render/Batch2D.h"

namespace outrider {

enum class FlatShading : uint8_t {
  Shapes,  // plain triangles, rounded boxes, discs and rings
  Arc,     // discs cut to an angle
  Glyph,   // text from the font's distance field
  Image,
};
inline constexpr int kFlatShadingCount = 4;

struct FlatRun {
  FlatShading shading;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

FlatShading flatShadingOf(const Vertex2D& vertex);

// Appends the runs of `command` to `runs`, in drawing order.
void splitByShading(const Batch2D& batch, const Batch2DCommand& command, std::vector<FlatRun>& runs);

}  // namespace outrider
