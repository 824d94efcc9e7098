// Procedural low-poly shapes. Every face gets its own vertices so the lighting
// reads as flat facets.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "platform/render/MeshData.h"

namespace outrider::shapes {

namespace {

// Collects triangles into one mesh. Each accepted triangle appends three vertices to all four
// vertex arrays, so these stay the same length and no vertex is shared between facets.
class FlatBuilder {
 public:
  // Adds a triangle whose front (clockwise) side faces `outward`.
  void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc, glm::vec3 outward,
                glm::vec4 colour = glm::vec4(1.0f)) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // The length is twice the triangle's area. Where a profile point has radius 0, two corners of
    // a quad coincide and one of its triangles has no area; dropping it also avoids dividing by
    // zero below.
    if (len < 1e-10f) return;  // collapsed at a pole
    n /= len;
    // Callers may pass corners in either order, because outward settles the winding. It needs no
    // unit length, as just the sign of the dot product counts. The texture coordinates swap along
    // with their corners, or the image would be skewed on turned triangles.
    if (glm::dot(n, outward) < 0.0f) {
      std::swap(b, c);
      std::swap(ub, uc);
      n = -n;
    }
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    for (auto [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
      mesh.positions.push_back(p);
      mesh.normals.push_back(n);
      mesh.uvs.push_back(uv);
      mesh.colours.push_back(colour);
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
  }
  // The corners must run round the edge in order, as the split follows the diagonal from a to c.
  // Each half works out its own normal, so a quad that is not planar becomes two facets.
  void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
            glm::vec2 ud, glm::vec3 outward) {
    triangle(a, b, c, ua, ub, uc, outward);
    triangle(a, c, d, ua, uc, ud, outward);
  }

  MeshData mesh;
};

// Turns a profile of (radius, y) points, listed from top to bottom, about the y axis.
MeshData revolve(const std::vector<glm::vec2>& profile, int segments) {
  segments = std::max(segments, 3);
  FlatBuilder b;
  const float step = glm::two_pi<float>() / static_cast<float>(segments);
  // Each pair of neighbouring points makes one band of quads. A cylinder with 12 segments has
  // three bands: 12 triangles for each cap, where the other half of each quad collapses, and 24
  // for the side, 48 in all.
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const glm::vec2 p0 = profile[i], p1 = profile[i + 1];
    // The profile's direction turned by a quarter, which points out of the solid as long as the
    // points run from top to bottom. Down a cylinder's side, from (r, h) to (r, -h), it is (2h,
    // 0), away from the axis; a reversed profile would turn the shape inside out.
    const glm::vec2 outward2(-(p1.y - p0.y), p1.x - p0.x);
    const float v0 = static_cast<float>(i) / static_cast<float>(profile.size() - 1);
    const float v1 = static_cast<float>(i + 1) / static_cast<float>(profile.size() - 1);
    for (int j = 0; j < segments; ++j) {
      const float a0 = step * static_cast<float>(j), a1 = step * static_cast<float>(j + 1);
      // The direction at the middle of the segment is the one the flat facet faces.
      const float am = (a0 + a1) * 0.5f;
      auto at = [](glm::vec2 p, float a) { return glm::vec3(p.x * std::cos(a), p.y, p.x * std::sin(a)); };
      const glm::vec3 outward(outward2.x * std::cos(am), outward2.y, outward2.x * std::sin(am));
      // The last segment ends at u = 1 instead of returning to 0. This works because its vertices
      // are its own; sharing them with the first segment would squeeze the whole texture backwards
      // into one facet.
      const float u0 = static_cast<float>(j) / static_cast<float>(segments);
      const float u1 = static_cast<float>(j + 1) / static_cast<float>(segments);
      b.quad(at(p0, a0), at(p0, a1), at(p1, a1), at(p1, a0), {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}, outward);
    }
  }
  // A member of a local object is not moved implicitly on return, so without std::move the vertex
  // arrays would be copied.
  return std::move(b.mesh);
}

}  // namespace

// For each axis the next two in cyclic order span the face, so the +x face uses y and z. The
// opposite face passes its corners in the same order and relies on the outward direction to turn
// its winding.
MeshData box(glm::vec3 size) {
  const glm::vec3 h = size * 0.5f;
  FlatBuilder b;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      const glm::vec3 n = axes[axis] * sign;
      const glm::vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
      const glm::vec3 c = n * h;
      const glm::vec3 du = u * h, dv = v * h;
      b.quad(c - du - dv, c + du - dv, c + du + dv, c - du + dv, {0, 0}, {1, 0}, {1, 1}, {0, 1}, n);
    }
  }
  return std::move(b.mesh);
}

// The profile starts and ends on the axis, so the revolved shape includes both caps. It is centred
// on the origin.
MeshData cylinder(float radius, float height, int segments) {
  const float h = height * 0.5f;
  return revolve({{0, h}, {radius, h}, {radius, -h}, {0, -h}}, segments);
}

MeshData cone(float radius, float height, int segments) {
  const float h = height * 0.5f;
  return revolve({{0, h}, {radius, -h}, {0, -h}}, segments);
}

MeshData sphere(float radius, int segments, int rings) {
  // One ring would join the poles directly, leaving a profile without width; two already give a
  // double cone.
  rings = std::max(rings, 2);
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= rings; ++i) {
    const float a = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
    profile.push_back({radius * std::sin(a), radius * std::cos(a)});
  }
  return revolve(profile, segments);
}

MeshData capsule(float radius, float height, int segments, int capRings) {
  capRings = std::max(capRings, 1);
  // The height includes both caps: radius 0.5 and height 2 leave half = 0.5, so the shape reaches
  // from y = 1 to -1. A height below twice the radius gives a sphere, which is taller than asked.
  const float half = std::max(height * 0.5f - radius, 0.0f);
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= capRings; ++i) {
    const float a = glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(capRings);
    profile.push_back({radius * std::sin(a), half + radius * std::cos(a)});
  }
  // Starts at the lower cap's rim, not its pole, to keep the profile running downwards. The band
  // between the two rims, from the last point above to the first one here, is the straight side.
  for (int i = 0; i <= capRings; ++i) {
    const float a = glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(capRings);
    profile.push_back({radius * std::cos(a), -half - radius * std::sin(a)});
  }
  return revolve(profile, segments);
}

// Lies in the xz plane facing up, with the y parts of size and cells running along z. A size of 10
// in 5 cells starts at -5 with steps of 2, and the texture spans the whole plane once.
MeshData plane(glm::vec2 size, glm::ivec2 cells) {
  cells = glm::max(cells, glm::ivec2(1));
  FlatBuilder b;
  const glm::vec2 cell = size / glm::vec2(cells);
  const glm::vec2 origin = -size * 0.5f;
  for (int z = 0; z < cells.y; ++z) {
    for (int x = 0; x < cells.x; ++x) {
      const glm::vec2 p0 = origin + cell * glm::vec2(x, z), p1 = p0 + cell;
      const glm::vec2 u0 = glm::vec2(x, z) / glm::vec2(cells), u1 = glm::vec2(x + 1, z + 1) / glm::vec2(cells);
      b.quad({p0.x, 0, p0.y}, {p0.x, 0, p1.y}, {p1.x, 0, p1.y}, {p1.x, 0, p0.y}, {u0.x, u0.y}, {u0.x, u1.y},
             {u1.x, u1.y}, {u1.x, u0.y}, {0, 1, 0});
    }
  }
  return std::move(b.mesh);
}

// A flat band facing up, with u running round it and v from the inner edge to the outer. An inner
// radius of 0 gives a full disc, as the triangle that collapses at the centre is dropped.
MeshData ring(float innerRadius, float outerRadius, int segments) {
  segments = std::max(segments, 3);
  FlatBuilder b;
  const float step = glm::two_pi<float>() / static_cast<float>(segments);
  for (int j = 0; j < segments; ++j) {
    const float a0 = step * static_cast<float>(j), a1 = step * static_cast<float>(j + 1);
    auto at = [](float r, float a) { return glm::vec3(r * std::cos(a), 0, r * std::sin(a)); };
    const float u0 = static_cast<float>(j) / static_cast<float>(segments);
    const float u1 = static_cast<float>(j + 1) / static_cast<float>(segments);
    b.quad(at(innerRadius, a0), at(outerRadius, a0), at(outerRadius, a1), at(innerRadius, a1), {u0, 0}, {u0, 1},
           {u1, 1}, {u1, 0}, {0, 1, 0});
  }
  return std::move(b.mesh);
}

MeshData terrain(glm::vec2 size, glm::ivec2 cells, const std::function<float(float, float)>& height,
                 const std::function<glm::vec4(glm::vec3, glm::vec3)>& colour) {
  cells = glm::max(cells, glm::ivec2(1));
  return terrainPatch(size, cells, {0, 0}, cells, height, colour);
}

namespace {

// The cells [first, last) of a terrain patch and their corners, row by row.
struct PatchGrid {
  glm::ivec2 first, last;
  bool holds(int x, int z) const { return x >= first.x && x < last.x && z >= first.y && z < last.y; }
  // Corners have one more per row than cells, so the two indices are not interchangeable. With
  // first (4, 0) and last (8, 4), cell (5, 1) has index 5 but corner (5, 1) has index 6. Corners
  // may lie on last, while cells must pass holds.
  size_t cell(int x, int z) const { return size_t(z - first.y) * size_t(last.x - first.x) + size_t(x - first.x); }
  size_t corner(int x, int z) const {
    return size_t(z - first.y) * size_t(last.x - first.x + 1) + size_t(x - first.x);
  }
};

// A square of flat cells drawn as one face: its corner cell and its side in cells.
struct FlatBlock {
  int x, z, side;
};

// Square blocks of `largest` cells a side and smaller (halving down to 2), each
// aligned to its own size from the patch's first cell, whose corners all lie at
// one height. `blockOf` gets, per cell, the index of its block or -1.
std::vector<FlatBlock> flatBlocks(const PatchGrid& grid, int largest, const std::vector<float>& heights,
                                  std::vector<int>& blockOf) {
  const glm::ivec2 span = grid.last - grid.first;
  blockOf.assign(size_t(span.x) * size_t(span.y), -1);
  std::vector<FlatBlock> blocks;
  int side = 1;
  while (side * 2 <= std::min(largest, std::max(span.x, span.y))) side *= 2;  // no larger than the patch
  // Larger blocks go first and smaller ones fill what they leave. The starting side is a power of
  // two: a limit of 6 starts at 4, and a limit of 1 or less yields no blocks at all.
  for (; side >= 2; side /= 2) {
    for (int z0 = grid.first.y; z0 + side <= grid.last.y; z0 += side) {
      for (int x0 = grid.first.x; x0 + side <= grid.last.x; x0 += side) {
        bool free = true, flat = true;
        for (int z = z0; z < z0 + side && free; ++z)
          for (int x = x0; x < x0 + side && free; ++x) free = blockOf[grid.cell(x, z)] < 0;
        const float h = heights[grid.corner(x0, z0)];
        // Runs up to and including the far edge: a block of side 2 has 4 cells but 9 corners. The
        // heights must be exactly equal, so even a tiny difference leaves the cells out of the
        // block.
        for (int z = z0; z <= z0 + side && free && flat; ++z)
          for (int x = x0; x <= x0 + side && flat; ++x) flat = heights[grid.corner(x, z)] == h;
        if (!free || !flat) continue;
        for (int z = z0; z < z0 + side; ++z)
          for (int x = x0; x < x0 + side; ++x) blockOf[grid.cell(x, z)] = static_cast<int>(blocks.size());
        blocks.push_back({x0, z0, side});
      }
    }
  }
  return blocks;
}

// A block's border, clockwise seen from above. A side keeps every cell corner
// on it unless the block across has the same side (blocks of one size share a
// grid, so their corners meet exactly); the patch's own edge keeps them all.
std::vector<glm::ivec2> blockBorder(const FlatBlock& block, const PatchGrid& grid, const std::vector<FlatBlock>& blocks,
                                    const std::vector<int>& blockOf) {
  const int s = block.side;
  // Looking at one cell across is enough, because a block of the same size there must line up with
  // this one.
  auto matched = [&](int x, int z) {
    if (!grid.holds(x, z)) return false;
    const int across = blockOf[grid.cell(x, z)];
    return across >= 0 && blocks[size_t(across)].side == s;
  };
  std::vector<glm::ivec2> border;
  // Leaves out the end of the side, since the next side starts with it. For a block of side 4 the
  // border has 4 points when all sides are matched and 16 when none are.
  auto side = [&](glm::ivec2 from, glm::ivec2 step, bool everyCorner) {
    for (int i = 0; i < s; i += everyCorner ? 1 : s) border.push_back(from + step * i);
  };
  side({block.x, block.z}, {0, 1}, !matched(block.x - 1, block.z));
  side({block.x, block.z + s}, {1, 0}, !matched(block.x, block.z + s));
  side({block.x + s, block.z + s}, {0, -1}, !matched(block.x + s, block.z));
  side({block.x + s, block.z}, {-1, 0}, !matched(block.x, block.z - 1));
  return border;
}

}  // namespace

// Here cells counts the whole terrain, while first and count choose the part to build. Positions,
// texture coordinates and diagonals come from whole-terrain cell numbers, so neighbouring patches
// built with the same size, cells and height function meet at the same points.
MeshData terrainPatch(glm::vec2 size, glm::ivec2 cells, glm::ivec2 first, glm::ivec2 count,
                      const std::function<float(float, float)>& height,
                      const std::function<glm::vec4(glm::vec3, glm::vec3)>& colour, int flatBlock) {
  cells = glm::max(cells, glm::ivec2(1));
  first = glm::clamp(first, glm::ivec2(0), cells);
  // The count is applied after first has been clamped: with 10 cells, first 8 and count 4 stop at
  // 10, and first -2 with count 4 covers 0 to 4. An empty range gives an empty mesh.
  const PatchGrid grid{first, glm::clamp(first + count, first, cells)};
  const glm::ivec2 last = grid.last;
  const glm::vec2 cell = size / glm::vec2(cells);
  const glm::vec2 origin = -size * 0.5f;
  // Each corner's height once: cells share them, and flat blocks compare them.
  std::vector<float> heights(grid.corner(last.x, last.y) + 1, 0.0f);
  // Without a height function all corners stay at 0, so the whole patch counts as flat.
  if (height)
    for (int z = first.y; z <= last.y; ++z)
      for (int x = first.x; x <= last.x; ++x) {
        const glm::vec2 p = origin + cell * glm::vec2(x, z);
        heights[grid.corner(x, z)] = height(p.x, p.y);
      }
  auto point = [&](int x, int z) {
    const glm::vec2 p = origin + cell * glm::vec2(x, z);
    return glm::vec3(p.x, heights[grid.corner(x, z)], p.y);
  };
  auto uv = [&](int x, int z) { return glm::vec2(x, z) / glm::vec2(cells); };
  auto paint = [&](glm::vec3 centre, glm::vec3 normal) { return colour ? colour(centre, normal) : glm::vec4(1.0f); };
  FlatBuilder b;

  std::vector<int> blockOf;
  const std::vector<FlatBlock> blocks = flatBlocks(grid, flatBlock, heights, blockOf);
  for (const FlatBlock& block : blocks) {
    const std::vector<glm::ivec2> border = blockBorder(block, grid, blocks, blockOf);
    // A side is at least 2 and even, so the middle is a grid corner inside the block with a stored
    // height. The block takes a single colour from there, unlike loose cells, which are painted
    // per triangle.
    const glm::ivec2 mid(block.x + block.side / 2, block.z + block.side / 2);
    const glm::vec4 c = paint(point(mid.x, mid.y), {0, 1, 0});
    auto face = [&](glm::ivec2 p, glm::ivec2 q, glm::ivec2 r) {
      b.triangle(point(p.x, p.y), point(q.x, q.y), point(r.x, r.y), uv(p.x, p.y), uv(q.x, q.y), uv(r.x, r.y),
                 {0, 1, 0}, c);
    };
    // Four points mean that all sides are matched, since an unmatched side adds at least one more.
    // Two triangles then do; a fan round a block of side 4 takes up to 16, against 32 for its
    // separate cells.
    if (border.size() == 4) {
      face(border[0], border[1], border[2]);
      face(border[0], border[2], border[3]);
      continue;
    }
    // A fan from the centre reaches every corner kept on the border.
    for (size_t i = 0; i < border.size(); ++i) face(mid, border[i], border[(i + 1) % border.size()]);
  }

  for (int z = first.y; z < last.y; ++z) {
    for (int x = first.x; x < last.x; ++x) {
      if (blockOf[grid.cell(x, z)] >= 0) continue;
      const glm::vec3 p00 = point(x, z), p10 = point(x + 1, z), p01 = point(x, z + 1), p11 = point(x + 1, z + 1);
      // Alternate the diagonal so slopes do not all facet the same way.
      const bool flip = ((x + z) & 1) != 0;
      // Even cells are split from p00 to p11 and odd ones from p01 to p10. The texture coordinates
      // below must list their corners in the same order.
      const glm::vec3 tris[2][3] = {{p00, p01, flip ? p10 : p11}, {flip ? p01 : p00, p11, p10}};
      const glm::vec2 uvs[2][3] = {{uv(x, z), uv(x, z + 1), flip ? uv(x + 1, z) : uv(x + 1, z + 1)},
                                   {flip ? uv(x, z + 1) : uv(x, z), uv(x + 1, z + 1), uv(x + 1, z)}};
      for (int t = 0; t < 2; ++t) {
        // The colour function needs the facet's upward normal before the triangle is added, so it
        // is worked out here as well as in the builder.
        glm::vec3 n = glm::normalize(glm::cross(tris[t][1] - tris[t][0], tris[t][2] - tris[t][0]));
        if (n.y < 0) n = -n;
        const glm::vec4 c = paint((tris[t][0] + tris[t][1] + tris[t][2]) / 3.0f, n);
        b.triangle(tris[t][0], tris[t][1], tris[t][2], uvs[t][0], uvs[t][1], uvs[t][2], {0, 1, 0}, c);
      }
    }
  }
  return std::move(b.mesh);
}

}  // namespace outrider::shapes
