/*
 * Turns triangles into a tiled Detour navigation mesh, stores that mesh as bytes and reads it
 * back, and answers closest-point and connectivity queries on it. build() marks the triangles an
 * agent can stand on, sorts them into tiles, runs the Recast steps for the tiles on several
 * threads and then adds the results to one dtNavMesh on the calling thread. deserialize() reaches
 * the same state from bytes and checks each tile before Detour gets it. Both end in initQuery(),
 * which sets up the query object, the overall bounds and the island numbers that the searches rely
 * on.
 */
#include "platform/navigation/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <cstring>
#include <thread>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

namespace outrider {

// The same layout lets &p.x stand in for a float[3] in the Detour query calls.
static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "vertices are handed to Recast as a float array");

namespace {

constexpr int kPathQueryNodes = 2048;
// At the limit of 2^14 = 16384 tiles, 22 - 14 = 8 bits remain, so a tile can hold 256 polygons.
constexpr int kMaxTileBits = 14;  // of the 22 bits a 32-bit polygon reference has for tile and polygon
// The other 10 bits hold the salt, and dtNavMesh::init() fails when fewer are left for it.
constexpr int kPolyRefBits = 22;

// Keeps Recast's first error so a failed build can say why.
class RecastLog : public rcContext {
public:
  RecastLog() : rcContext(true) {}
  std::string firstError;

protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    // Warnings and progress messages are dropped; an empty string doubles as "no error so far".
    if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<std::size_t>(len));
  }
};

// Recast objects must go back through their own free functions, so these deleters let unique_ptr
// release them on every early return of buildTile().
struct HeightfieldFree { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactFree { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContoursFree { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshFree { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailFree { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

// Finds the smallest number of bits with 2^bits >= v: 1 gives 0, 20 gives 5. v must not exceed
// 2^31; build() passes at most 2^14.
int ceilLog2(unsigned int v) {
  int bits = 0;
  while ((1u << bits) < v) ++bits;
  return bits;
}

// The layout that build() works out once and the tile threads then only read. origin is the low
// corner of the geometry, and tileWorld is the side of a tile without its border.
struct TileGrid {
  glm::vec3 origin{0.0f}, boundsMax{0.0f};
  int width = 0, height = 0;  // tiles
  int border = 0;             // cells
  float tileWorld = 0.0f;
};

// Builds one tile's Detour data; false with a reason on failure, true with no data for an empty tile.
bool buildTile(const NavMeshGeometry& geometry, const std::vector<unsigned char>& areas,
               const std::vector<int>& triangles, const TileGrid& grid, int tx, int ty,
               const NavMeshSettings& s, unsigned char*& data, int& dataSize, std::string& error) {
  // Cleared first, so that a return before the last step leaves null, which build() takes as
  // nothing to add.
  data = nullptr;
  dataSize = 0;
  RecastLog log;
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so the grid never grants the agent more than
  // its settings do. With the defaults: height 2.0 / 0.1 = 20 cells, climb 4 cells, radius 0.5 /
  // 0.3 = 1.67, which becomes 2 cells.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
  cfg.maxSimplificationError = s.edgeMaxError;
  // Recast wants areas in cells while the settings give a side length, hence the squares: 8
  // becomes 64 and 20 becomes 400.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = s.tileSize;
  cfg.borderSize = grid.border;
  // The grid covers the tile plus a border on both sides: 64 + 2 * 5 = 74 cells with the defaults.
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  // A distance under 0.9 cells becomes 0, which tells Recast to add no height samples inside the
  // polygons.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
  cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
  // The box is widened by the border to match the grid size above. For tx = 1 with the defaults it
  // runs from 19.2 - 1.5 = 17.7 to 38.4 + 1.5 = 39.9 from the origin, which is 22.2 or 74 cells of
  // 0.3.
  cfg.bmin[0] = grid.origin.x + tx * grid.tileWorld - cfg.borderSize * cfg.cs;
  cfg.bmin[1] = grid.origin.y;
  cfg.bmin[2] = grid.origin.z + ty * grid.tileWorld - cfg.borderSize * cfg.cs;
  cfg.bmax[0] = grid.origin.x + (tx + 1) * grid.tileWorld + cfg.borderSize * cfg.cs;
  cfg.bmax[1] = grid.boundsMax.y;
  cfg.bmax[2] = grid.origin.z + (ty + 1) * grid.tileWorld + cfg.borderSize * cfg.cs;

  std::vector<int> tris;
  std::vector<unsigned char> triAreas;
  tris.reserve(triangles.size() * 3);
  // Only this tile's triangles are copied, but their indices still count from the start of
  // geometry.vertices, so the whole vertex array goes to the rasteriser. triAreas must keep one
  // entry per triangle, in the same order.
  for (int t : triangles) {
    tris.insert(tris.end(), geometry.indices.begin() + t * 3, geometry.indices.begin() + t * 3 + 3);
    triAreas.push_back(areas[static_cast<std::size_t>(t)]);
  }

  // Reads the log by reference when called, so the reason includes what the failing Recast step
  // reported.
  auto fail = [&](const char* step) {
    error = std::string("navigation mesh tile ") + std::to_string(tx) + "," + std::to_string(ty) + ": " + step +
            (log.firstError.empty() ? "" : " (" + log.firstError + ")");
    return false;
  };

  std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&log, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("out of memory for the height field");
  // Where spans merge, the climb value decides whether tops lie close enough for the walkable mark
  // to carry over.
  if (!rcRasterizeTriangles(&log, &geometry.vertices[0].x, static_cast<int>(geometry.vertices.size()), tris.data(),
                            triAreas.data(), static_cast<int>(triAreas.size()), *solid, cfg.walkableClimb))
    return fail("rasterising failed");
  // This filter can make blocked spans walkable when they lie within a step of walkable ground, so
  // it runs before the ledge filter, which would otherwise have its result overridden.
  rcFilterLowHangingWalkableObstacles(&log, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&log, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&log, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&log, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("compacting the height field failed");
  // The compact field holds its own data, so the larger one can go now; several tiles may be in
  // memory at once.
  solid.reset();
  // Shrinking the area by the agent radius lets later queries treat the agent as a point. It has
  // to come before the distance field and the regions, which are built from what is left.
  if (!rcErodeWalkableArea(&log, cfg.walkableRadius, *chf)) return fail("eroding the walkable area failed");
  if (!rcBuildDistanceField(&log, *chf)) return fail("building the distance field failed");
  // Cells in the border become border regions that produce no contours, so the overlap between
  // neighbouring tiles does not yield polygons twice.
  if (!rcBuildRegions(&log, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
    return fail("building regions failed");

  std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&log, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return fail("building contours failed");
  // Nothing walkable here is a normal result: true with data still null.
  if (contours->nconts == 0) return true;

  std::unique_ptr<rcPolyMesh, PolyMeshFree> poly(rcAllocPolyMesh());
  if (!poly || !rcBuildPolyMesh(&log, *contours, cfg.maxVertsPerPoly, *poly)) return fail("building polygons failed");
  std::unique_ptr<rcPolyMeshDetail, DetailFree> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&log, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return fail("building the detail mesh failed");
  if (poly->npolys == 0) return true;
  // Vertex indices are 16 bits wide and 0xffff is reserved, so a larger tile cannot be expressed.
  if (poly->nverts >= 0xffff) return fail("too many vertices (use a smaller tile size)");

  // rcBuildPolyMesh leaves the flags for the caller to fill, and a polygon left at 0 could not be
  // found by the default filter. Recast's walkable area is also mapped to area 0 for Detour.
  for (int i = 0; i < poly->npolys; ++i) {
    poly->flags[i] = poly->areas[i] == RC_NULL_AREA ? 0 : kNavWalkFlag;
    if (poly->areas[i] == RC_WALKABLE_AREA) poly->areas[i] = 0;
  }

  // Zeroing the struct leaves the off-mesh connection fields empty, which tileHoldsTogether()
  // requires when the tile is read back.
  dtNavMeshCreateParams params{};
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = poly->flags;
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // These three are in world units, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  params.tileX = tx;
  params.tileY = ty;
  params.tileLayer = 0;
  // Recast has already taken the border off these bounds, so they describe the tile proper.
  std::copy(poly->bmin, poly->bmin + 3, params.bmin);
  std::copy(poly->bmax, poly->bmax + 3, params.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  // On success the caller owns data, which must be released with dtFree() unless a mesh takes it
  // over.
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("creating Detour data failed");
  return true;
}

// Returns an empty string when the settings can be used. The comparisons are written as "not in
// range" so that NaN, which fails every comparison, is refused too.
std::string settingsProblem(const NavMeshSettings& s) {
  if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f)) return "cell size and cell height must be above 0";
  if (!(s.agentHeight > 0.0f) || !(s.agentRadius >= 0.0f) || !(s.agentMaxClimb >= 0.0f))
    return "agent height must be above 0, radius and climb at least 0";
  // 90 is excluded because its cosine is 0, and build() would then accept vertical walls as
  // ground.
  if (!(s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f)) return "agent slope must lie in [0, 90)";
  if (s.tileSize < 8 || s.tileSize > 1024) return "tile size must lie in [8, 1024] cells";
  return {};
}

// --- reading tiles back -----------------------------------------------------

class Reader {
public:
  explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}
  template <typename T>
  bool read(T& out) {
    // pos_ never passes the end, so the subtraction cannot wrap, whereas pos_ + sizeof(T) compared
    // with the size would need care with large values.
    if (data_.size() - pos_ < sizeof(T)) return false;
    std::memcpy(&out, data_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return true;
  }
  // Returns an empty span and leaves the position alone when fewer than n bytes remain. Asking for
  // 0 bytes also gives an empty span, so callers rule that out first.
  std::span<const std::uint8_t> take(std::size_t n) {
    if (data_.size() - pos_ < n) return {};
    auto part = data_.subspan(pos_, n);
    pos_ += n;
    return part;
  }
  bool atEnd() const { return pos_ == data_.size(); }

private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

template <typename T>
void write(std::vector<std::uint8_t>& out, const T& value) {
  // Copies the value's bytes in the machine's own order, so T must be a plain value without
  // pointers; Reader::read() is the counterpart.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
  out.insert(out.end(), bytes, bytes + sizeof(T));
}

// Rounds up to a multiple of 4, as Detour does for each section of a tile: 5 becomes 8, and 8
// stays 8.
std::size_t align4(std::size_t n) { return (n + 3) & ~std::size_t(3); }

// Detour trusts its tile data completely, so everything it indexes with is checked first.
bool tileHoldsTogether(std::span<const std::uint8_t> tile) {
  // Copied out rather than cast, because the span may start at an address that is not aligned for
  // the struct. The arrays below are copied for the same reason.
  dtMeshHeader h;
  if (tile.size() < sizeof(h)) return false;
  std::memcpy(&h, tile.data(), sizeof(h));
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION || h.layer != 0) return false;
  // A negative count would turn into a huge size once multiplied by a sizeof, and the upper limit
  // keeps the sums below small.
  constexpr int kLimit = 1 << 20;
  for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                    h.detailTriCount, h.bvNodeCount})
    if (count < 0 || count > kLimit) return false;
  // Tiles from buildTile() have no off-mesh connections, so the off-mesh base equals the polygon
  // count, and there is one detail mesh per polygon.
  if (h.polyCount == 0 || h.maxLinkCount < 1 || h.offMeshConCount != 0 || h.offMeshBase != h.polyCount ||
      h.detailMeshCount != h.polyCount)
    return false;
  const std::size_t headerSize = align4(sizeof(dtMeshHeader));
  const std::size_t vertsSize = align4(sizeof(float) * 3 * h.vertCount);
  const std::size_t polysSize = align4(sizeof(dtPoly) * h.polyCount);
  const std::size_t linksSize = align4(sizeof(dtLink) * h.maxLinkCount);
  const std::size_t detailMeshesSize = align4(sizeof(dtPolyDetail) * h.detailMeshCount);
  const std::size_t detailVertsSize = align4(sizeof(float) * 3 * h.detailVertCount);
  const std::size_t detailTrisSize = align4(4 * static_cast<std::size_t>(h.detailTriCount));
  const std::size_t bvSize = align4(sizeof(dtBVNode) * h.bvNodeCount);
  // The size must match exactly, since Detour finds each section by adding up these same sizes.
  // The pointer steps below rely on it to stay inside the tile.
  if (tile.size() !=
      headerSize + vertsSize + polysSize + linksSize + detailMeshesSize + detailVertsSize + detailTrisSize + bvSize)
    return false;

  const std::uint8_t* at = tile.data() + headerSize + vertsSize;
  std::vector<dtPoly> polys(static_cast<std::size_t>(h.polyCount));
  std::memcpy(polys.data(), at, sizeof(dtPoly) * polys.size());
  // The links are skipped unchecked because addTile() sets up the link list afresh.
  at += polysSize + linksSize;
  std::vector<dtPolyDetail> details(static_cast<std::size_t>(h.detailMeshCount));
  std::memcpy(details.data(), at, sizeof(dtPolyDetail) * details.size());
  at += detailMeshesSize + detailVertsSize;
  const std::uint8_t* detailTris = at;
  at += detailTrisSize;
  std::vector<dtBVNode> nodes(static_cast<std::size_t>(h.bvNodeCount));
  std::memcpy(nodes.data(), at, sizeof(dtBVNode) * nodes.size());

  for (std::size_t i = 0; i < polys.size(); ++i) {
    const dtPoly& p = polys[i];
    if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON || p.getType() != DT_POLYTYPE_GROUND) return false;
    for (int j = 0; j < p.vertCount; ++j) {
      if (p.verts[j] >= h.vertCount) return false;
      // A neighbour value is a polygon index plus 1, with 0 for none, so polyCount itself is
      // valid. Edges marked DT_EXT_LINK lead to another tile and hold a side instead.
      if (!(p.neis[j] & DT_EXT_LINK) && p.neis[j] > h.polyCount) return false;
    }
    const dtPolyDetail& d = details[i];
    // Widened to size_t so that a large base plus its count cannot wrap round and pass.
    if (std::size_t(d.vertBase) + d.vertCount > std::size_t(h.detailVertCount) ||
        std::size_t(d.triBase) + d.triCount > std::size_t(h.detailTriCount))
      return false;
    for (int t = 0; t < d.triCount; ++t) {
      const std::uint8_t* tri = detailTris + (std::size_t(d.triBase) + t) * 4;
      // Corner numbers below p.vertCount mean the polygon's own vertices, and higher ones its
      // detail vertices. With 4 and 2 of them, 0 to 5 are valid. The fourth byte holds flags, not
      // an index.
      for (int k = 0; k < 3; ++k)
        if (tri[k] >= p.vertCount + d.vertCount) return false;
    }
  }
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    const int i = nodes[n].i;
    // A leaf holds a polygon index; an inner node holds a negative number, the distance to jump
    // when its box is missed. A jump may land just past the last node, where the walk ends.
    // INT32_MIN is refused first because it cannot be negated.
    if (i >= 0 ? i >= h.polyCount : (i == INT32_MIN || n + static_cast<std::size_t>(-i) > nodes.size())) return false;
  }
  return true;
}

}  // namespace

NavMesh::NavMesh(const NavMeshSettings& settings) : settings_(settings) {}

NavMesh::~NavMesh() {
  // The query keeps a pointer to the mesh, so it goes first. Either pointer may be null when
  // build() or deserialize() gives up early, which both free functions accept.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

// Must run once, after the last tile has been added: bounds and islands are computed from the
// tiles present now and are not updated later.
bool NavMesh::initQuery(std::string& error) {
  query_ = dtAllocNavMeshQuery();
  if (!query_ || dtStatusFailed(query_->init(mesh_, kPathQueryNodes))) {
    error = "navigation mesh query could not start";
    return false;
  }
  bool any = false;
  // The const reference selects the public overload of getTile(); the non-const one is private in
  // Detour.
  const dtNavMesh& mesh = *mesh_;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    // The mesh has a slot for each possible tile, and slots not in use have no header.
    if (!tile || !tile->header) continue;
    const glm::vec3 lo(tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]);
    const glm::vec3 hi(tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]);
    // The first tile sets the bounds, because the zero defaults would wrongly pull the origin into
    // them.
    boundsMin_ = any ? glm::min(boundsMin_, lo) : lo;
    boundsMax_ = any ? glm::max(boundsMax_, hi) : hi;
    any = true;
  }
  if (!any) {
    error = "the navigation mesh has no polygons";
    return false;
  }
  findIslands();
  return true;
}

void NavMesh::findIslands() {
  const dtNavMesh& mesh = *mesh_;
  // Numbers the polygons of all tiles in one row: a polygon sits at its tile's first number plus
  // its index. Tiles with 3, 0 and 5 polygons start at 0, 3 and 3, so polygon 2 of the last one is
  // entry 5.
  tileFirstPolygon_.assign(static_cast<std::size_t>(mesh.getMaxTiles()), 0);
  int total = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    tileFirstPolygon_[static_cast<std::size_t>(i)] = total;
    if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) total += tile->header->polyCount;
  }
  // -1 marks a polygon not reached yet; the size is fixed from here on, so references into the
  // vector stay valid during the fill.
  islands_.assign(static_cast<std::size_t>(total), -1);
  // Flood fill over the polygon links.
  std::vector<dtPolyRef> open;
  int next = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (!tile || !tile->header) continue;
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    for (int p = 0; p < tile->header->polyCount; ++p) {
      int& seed = islands_[static_cast<std::size_t>(tileFirstPolygon_[static_cast<std::size_t>(i)] + p)];
      if (seed >= 0) continue;
      seed = next;
      // The base reference has polygon index 0, so OR-ing the index in gives the full reference.
      open.assign(1, base | static_cast<dtPolyRef>(p));
      while (!open.empty()) {
        const dtPolyRef ref = open.back();
        open.pop_back();
        const dtMeshTile* t = nullptr;
        const dtPoly* poly = nullptr;
        // The unchecked lookup is enough, since these references come from the mesh itself.
        mesh.getTileAndPolyByRefUnsafe(ref, &t, &poly);
        // Links cover neighbours in the same tile and across tile borders alike, so an island can
        // span tiles.
        for (unsigned int k = poly->firstLink; k != DT_NULL_LINK; k = t->links[k].next) {
          const dtPolyRef other = t->links[k].ref;
          unsigned int salt = 0, it = 0, ip = 0;
          mesh.decodePolyId(other, salt, it, ip);
          int& mark = islands_[static_cast<std::size_t>(tileFirstPolygon_[it] + static_cast<int>(ip))];
          if (mark >= 0) continue;
          // Marked when pushed, not when popped, so a polygon enters the stack only once.
          mark = next;
          open.push_back(other);
        }
      }
      ++next;
    }
  }
}

int NavMesh::island(std::uint32_t polygon) const {
  // Validation also covers the tile and polygon numbers, which keeps the lookup below in range.
  // Reference 0 gives -1.
  if (!mesh_->isValidPolyRef(polygon)) return -1;
  unsigned int salt = 0, it = 0, ip = 0;
  mesh_->decodePolyId(polygon, salt, it, ip);
  return islands_[static_cast<std::size_t>(tileFirstPolygon_[it] + static_cast<int>(ip))];
}

std::unique_ptr<NavMesh> NavMesh::build(const NavMeshGeometry& geometry, const NavMeshSettings& settings,
                                        std::string& error) {
  // Also clears an error left over from an earlier call.
  error = settingsProblem(settings);
  if (!error.empty()) return nullptr;
  if (geometry.empty() || geometry.indices.size() != geometry.surfaces.size() * 3) {
    error = "no walkable geometry for the navigation mesh";
    return nullptr;
  }
  const int vertexCount = static_cast<int>(geometry.vertices.size());
  // Everything after this indexes the vertices without checking, including Recast.
  for (int i : geometry.indices) {
    if (i < 0 || i >= vertexCount) {
      error = "navigation geometry has a triangle index out of range";
      return nullptr;
    }
  }

  // Surfaces that face up within the slope limit are walkable; everything else only blocks.
  const float minUp = std::cos(glm::radians(settings.agentMaxSlope));
  std::vector<unsigned char> areas(geometry.surfaces.size(), RC_NULL_AREA);
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  bool anyWalkable = false;
  for (int t = 0; t < geometry.triangleCount(); ++t) {
    const glm::vec3& a = geometry.vertices[geometry.indices[t * 3]];
    const glm::vec3& b = geometry.vertices[geometry.indices[t * 3 + 1]];
    const glm::vec3& c = geometry.vertices[geometry.indices[t * 3 + 2]];
    lo = glm::min(lo, glm::min(a, glm::min(b, c)));
    hi = glm::max(hi, glm::max(a, glm::max(b, c)));
    // The normal's direction follows the winding, so a triangle facing down has a negative y and
    // stays blocked.
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // Multiplying by the length avoids dividing by it. At 45 degrees minUp is about 0.707: a
    // normal with y = 3 and length 5 needs 3.54 and is too steep. Triangles without area have no
    // direction and are left as blockers.
    if (geometry.surfaces[t] == NavSurface::Walkable && len > 0.0f && n.y >= minUp * len) {
      areas[t] = RC_WALKABLE_AREA;
      anyWalkable = true;
    }
  }
  if (!anyWalkable) {
    error = "no walkable surface in the navigation geometry";
    return nullptr;
  }
  if (!std::isfinite(lo.x + lo.y + lo.z + hi.x + hi.y + hi.z)) {
    error = "navigation geometry has a vertex that is not a finite number";
    return nullptr;
  }
  // Room above the highest surface for the agents to stand.
  hi.y += settings.agentHeight;

  TileGrid grid;
  grid.origin = lo;
  grid.boundsMax = hi;
  int gw = 0, gh = 0;
  rcCalcGridSize(&lo.x, &hi.x, settings.cellSize, &gw, &gh);
  // Rounds up to whole tiles: 130 cells at 64 per tile give (130 + 63) / 64 = 3.
  grid.width = (gw + settings.tileSize - 1) / settings.tileSize;
  grid.height = (gh + settings.tileSize - 1) / settings.tileSize;
  // Geometry with almost no extent along an axis can come out as 0 cells, but still needs a tile.
  grid.width = std::max(grid.width, 1);
  grid.height = std::max(grid.height, 1);
  grid.tileWorld = settings.tileSize * settings.cellSize;
  // Neighbouring ground has to be present for erosion and regions to come out right at the tile
  // edge. With the defaults this is 2 + 3 = 5 cells.
  grid.border = static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize)) + 3;
  // Multiplied as long long, because the product of two large ints could overflow before the limit
  // is tested.
  const long long tiles = static_cast<long long>(grid.width) * grid.height;
  if (tiles > (1 << kMaxTileBits)) {
    error = "navigation geometry spans too many tiles (" + std::to_string(tiles) + "); raise the tile size";
    return nullptr;
  }
  const int tileBits = ceilLog2(static_cast<unsigned int>(tiles));

  // The constructor is private, so std::make_unique cannot be used.
  std::unique_ptr<NavMesh> result(new NavMesh(settings));
  result->mesh_ = dtAllocNavMesh();
  dtNavMeshParams params{};
  params.orig[0] = lo.x;
  params.orig[1] = lo.y;
  params.orig[2] = lo.z;
  params.tileWidth = grid.tileWorld;
  params.tileHeight = grid.tileWorld;
  // Bits not spent on tiles go to polygons: 20 tiles need 5 bits, giving 32 slots and 2^17 =
  // 131072 polygons per tile.
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (kPolyRefBits - tileBits);
  if (!result->mesh_ || dtStatusFailed(result->mesh_->init(&params))) {
    error = "navigation mesh could not start";
    return nullptr;
  }

  // Each triangle goes to every tile its footprint, widened by the tile border, touches.
  std::vector<std::vector<int>> buckets(static_cast<std::size_t>(tiles));
  const float reach = grid.border * settings.cellSize;
  for (int t = 0; t < geometry.triangleCount(); ++t) {
    const glm::vec3& a = geometry.vertices[geometry.indices[t * 3]];
    const glm::vec3& b = geometry.vertices[geometry.indices[t * 3 + 1]];
    const glm::vec3& c = geometry.vertices[geometry.indices[t * 3 + 2]];
    // Positions relative to the origin. With 19.2 wide tiles and a reach of 1.5, a triangle from x
    // = 18 to 19 widens to 16.5 to 20.5 and goes to tiles 0 and 1.
    const glm::vec3 tlo = glm::min(a, glm::min(b, c)) - lo - reach;
    const glm::vec3 thi = glm::max(a, glm::max(b, c)) - lo + reach;
    // The reach can lead outside the grid, so the tile numbers are clamped to it.
    const int x0 = std::clamp(static_cast<int>(std::floor(tlo.x / grid.tileWorld)), 0, grid.width - 1);
    const int x1 = std::clamp(static_cast<int>(std::floor(thi.x / grid.tileWorld)), 0, grid.width - 1);
    const int z0 = std::clamp(static_cast<int>(std::floor(tlo.z / grid.tileWorld)), 0, grid.height - 1);
    const int z1 = std::clamp(static_cast<int>(std::floor(thi.z / grid.tileWorld)), 0, grid.height - 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) buckets[static_cast<std::size_t>(z * grid.width + x)].push_back(t);
  }

  // Tiles build independently on a few threads; Detour takes them in tile order.
  struct TileResult {
    // Held as a plain pointer: the loop after the join either hands it to the mesh or frees it.
    unsigned char* data = nullptr;
    int size = 0;
    bool ok = true;
    std::string error;
  };
  std::vector<TileResult> results(static_cast<std::size_t>(tiles));
  // Each number is handed out once, so a result slot has a single writer and needs no lock.
  std::atomic<int> nextTile{0};
  auto work = [&] {
    for (int t = nextTile++; t < tiles; t = nextTile++) {
      const auto& bucket = buckets[static_cast<std::size_t>(t)];
      // The slot keeps its defaults, no data and ok, the same outcome as a tile without ground.
      if (bucket.empty()) continue;
      TileResult& r = results[static_cast<std::size_t>(t)];
      r.ok = buildTile(geometry, areas, bucket, grid, t % grid.width, t / grid.width, settings, r.data, r.size, r.error);
    }
  };
  const long long wanted = std::clamp<long long>(settings.buildThreads, 1, tiles);
  // hardware_concurrency() may return 0 when it does not know, hence the minimum of 1.
  const int threads = static_cast<int>(std::min<long long>(std::max(1u, std::thread::hardware_concurrency()), wanted));
  std::vector<std::thread> workers;
  // Starts at 1 because the calling thread does a share of the work itself.
  for (int i = 1; i < threads; ++i) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();

  bool failed = false;
  // Goes on after a failure, since the remaining tiles still hold memory to free. Walking in tile
  // order makes the reported error and the mesh independent of which thread finished first.
  for (TileResult& r : results) {
    if (!failed && !r.ok) {
      error = r.error;
      failed = true;
    }
    if (!r.data) continue;
    // With DT_TILE_FREE_DATA the mesh owns the memory once addTile() succeeds; if it fails, the
    // memory is still ours.
    if (failed || dtStatusFailed(result->mesh_->addTile(r.data, r.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(r.data);
      if (!failed) error = "navigation mesh tile could not be added";
      failed = true;
    }
  }
  if (failed) return nullptr;
  if (!result->initQuery(error)) return nullptr;
  return result;
}

// Writes 32 bytes of grid data (origin, tile size, limits, tile count) and then each tile as a
// 32-bit size and its bytes. Settings and islands are not stored: deserialize() is given the
// former and computes the latter.
std::vector<std::uint8_t> NavMesh::serialize() const {
  std::vector<std::uint8_t> out;
  const dtNavMeshParams* params = mesh_->getParams();
  for (float f : params->orig) write(out, f);
  write(out, params->tileWidth);
  write(out, params->tileHeight);
  write(out, static_cast<std::int32_t>(params->maxTiles));
  write(out, static_cast<std::int32_t>(params->maxPolys));
  const dtNavMesh& mesh = *mesh_;
  // Counted with the same condition as the writing loop, so the number matches what follows.
  std::uint32_t count = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header && tile->dataSize > 0) ++count;
  write(out, count);
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (!tile || !tile->header || tile->dataSize <= 0) continue;
    write(out, static_cast<std::uint32_t>(tile->dataSize));
    out.insert(out.end(), tile->data, tile->data + tile->dataSize);
  }
  return out;
}

std::unique_ptr<NavMesh> NavMesh::deserialize(std::span<const std::uint8_t> data, const NavMeshSettings& settings,
                                              std::string& error) {
  Reader in(data);
  dtNavMeshParams params{};
  std::int32_t maxTiles = 0, maxPolys = 0;
  std::uint32_t count = 0;
  // The order must mirror serialize(); the first short read stops the chain.
  bool ok = in.read(params.orig[0]) && in.read(params.orig[1]) && in.read(params.orig[2]) &&
            in.read(params.tileWidth) && in.read(params.tileHeight) && in.read(maxTiles) && in.read(maxPolys) &&
            in.read(count);
  // Limits the sizes before Detour allocates for them. NaN tile sizes fail the comparison as well.
  ok = ok && maxTiles > 0 && maxTiles <= (1 << kMaxTileBits) && maxPolys > 0 && maxPolys <= (1 << kPolyRefBits) &&
       params.tileWidth > 0.0f && params.tileHeight > 0.0f && count >= 1 && count <= std::uint32_t(maxTiles);
  if (!ok) {
    error = "navigation mesh data has a bad header";
    return nullptr;
  }
  params.maxTiles = maxTiles;
  params.maxPolys = maxPolys;
  std::unique_ptr<NavMesh> result(new NavMesh(settings));
  result->mesh_ = dtAllocNavMesh();
  if (!result->mesh_ || dtStatusFailed(result->mesh_->init(&params))) {
    error = "navigation mesh could not start";
    return nullptr;
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t size = 0;
    std::span<const std::uint8_t> tile;
    if (!in.read(size) || size == 0 || (tile = in.take(size)).empty() || !tileHoldsTogether(tile)) {
      error = "navigation mesh data has a damaged tile";
      return nullptr;
    }
    // The mesh will release this with dtFree(), so it has to come from dtAlloc() and be a copy of
    // the caller's bytes.
    auto* copy = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!copy) {
      error = "out of memory for the navigation mesh";
      return nullptr;
    }
    std::memcpy(copy, tile.data(), size);
    // addTile() also refuses a tile whose place in the grid is already taken.
    if (dtStatusFailed(result->mesh_->addTile(copy, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(copy);
      error = "navigation mesh data has a tile that does not fit";
      return nullptr;
    }
  }
  if (!in.atEnd()) {
    error = "navigation mesh data has trailing bytes";
    return nullptr;
  }
  if (!result->initQuery(error)) return nullptr;
  return result;
}

int NavMesh::tileCount() const {
  const dtNavMesh& mesh = *mesh_;
  int n = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) ++n;
  return n;
}

// Adds up the same headers as findIslands(), so the result equals the size of islands_.
int NavMesh::polygonCount() const {
  const dtNavMesh& mesh = *mesh_;
  int n = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) n += tile->header->polyCount;
  return n;
}

std::optional<NavPoint> NavMesh::nearest(const glm::vec3& p, const glm::vec3& halfExtents) const {
  dtQueryFilter filter;
  dtPolyRef ref = 0;
  float out[3];
  // Finding nothing is a success in Detour with reference 0, so both have to be tested before out
  // is read.
  if (dtStatusFailed(query_->findNearestPoly(&p.x, &halfExtents.x, &filter, &ref, out)) || ref == 0)
    return std::nullopt;
  return NavPoint{ref, glm::vec3(out[0], out[1], out[2])};
}

glm::vec3 NavMesh::firstSearchBox() const {
  // Half extents, with a floor for small agents. The defaults give 2, 4 and 2.
  return {std::max(settings_.agentRadius * 4.0f, 2.0f), std::max(settings_.agentHeight * 2.0f, 4.0f),
          std::max(settings_.agentRadius * 4.0f, 2.0f)};
}

std::optional<NavPoint> NavMesh::nearestAnywhere(const glm::vec3& p) const {
  // A NaN or infinite position would make span the same, and the loop below could then never meet
  // its end condition.
  if (!std::isfinite(p.x + p.y + p.z)) return std::nullopt;
  // Start with a box about an agent wide, then widen it until it holds the whole mesh.
  const float span = glm::length(boundsMax_ - boundsMin_) + glm::length(p - (boundsMin_ + boundsMax_) * 0.5f);
  for (glm::vec3 half = firstSearchBox();; half *= 4.0f) {
    if (auto hit = nearest(p, half)) return hit;
    // A box reaching farther than span holds the whole mesh, so widening is pointless. z needs no
    // test because it equals x. With a span of 100, half.x goes 2, 8, 32, 128 and the search ends
    // there.
    if (half.x > span && half.y > span) return std::nullopt;
  }
}

namespace {

// The closest point to a position among the polygons of one island that a box touches.
class IslandSearch : public dtPolyQuery {
public:
  IslandSearch(const NavMesh& mesh, const dtNavMeshQuery& query, const glm::vec3& p, int island)
      : mesh_(mesh), query_(query), p_(p), island_(island) {}
  // Detour may deliver the polygons of one query in several batches, so the best point is kept in
  // the object between calls.
  void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      if (mesh_.island(refs[i]) != island_) continue;
      float closest[3];
      if (dtStatusFailed(query_.closestPointOnPoly(refs[i], &p_.x, closest, nullptr))) continue;
      const glm::vec3 c(closest[0], closest[1], closest[2]);
      const float d = glm::distance(c, p_);
      if (!best || d < bestDistance) {
        best = NavPoint{refs[i], c};
        bestDistance = d;
      }
    }
  }
  std::optional<NavPoint> best;
  // Has meaning only while best is set.
  float bestDistance = 0.0f;

private:
  const NavMesh& mesh_;
  const dtNavMeshQuery& query_;
  glm::vec3 p_;
  int island_;
};

}  // namespace

std::optional<NavPoint> NavMesh::nearestOnIsland(const glm::vec3& p, int island) const {
  // -1 is what island() returns for an unknown polygon, so it can be passed straight in.
  if (island < 0 || !std::isfinite(p.x + p.y + p.z)) return std::nullopt;
  dtQueryFilter filter;
  const float span = glm::length(boundsMax_ - boundsMin_) + glm::length(p - (boundsMin_ + boundsMax_) * 0.5f);
  for (glm::vec3 half = firstSearchBox();; half *= 4.0f) {
    IslandSearch search(*this, *query_, p, island);
    query_->queryPolygons(&p.x, &half.x, &filter, &search);
    if (search.best) {
      // A closer point may lie just outside a flat box: look once more in a cube that holds the whole
      // sphere of that distance.
      const float d = search.bestDistance;
      // Say the first box of 2, 4, 2 finds a point 3.5 below p. Ground 2.5 to the side is nearer
      // but outside the box; a cube of 3.5 takes it in.
      if (d > std::min(half.x, std::min(half.y, half.z))) {
        const glm::vec3 cube(d);
        IslandSearch exact(*this, *query_, p, island);
        query_->queryPolygons(&p.x, &cube.x, &filter, &exact);
        // If the cube turns up nothing, the first result stands.
        if (exact.best) return exact.best;
      }
      return search.best;
    }
    // Reached when even a box around the whole mesh holds no polygon with this number.
    if (half.x > span && half.y > span) return std::nullopt;
  }
}

}  // namespace outrider
