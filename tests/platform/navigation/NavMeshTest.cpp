/*
 * Builds navigation meshes from test geometry, keeps them in a cache folder and feeds damaged data
 * back in. A build yields either a mesh or an error text. loadOrBuildNavMesh() looks for a file
 * named after a key made from the geometry and settings, builds when it cannot use one, and tells
 * through fromCache and warning which way it went. Cache tests therefore load at least twice: one
 * load writes the file and a later one shows whether it was used. The last test skips the file and
 * spoils serialized tiles directly.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshCache.h"
#include "tests/platform/navigation/NavTestWorlds.h"
#include "tests/support/TempFolder.h"

namespace outrider {
namespace {

namespace fs = std::filesystem;

TEST(NavMeshBuild, EveryPolygonCanBeWalkedAndObstaclesAreCutOut) {
  std::string error;
  auto mesh = NavMesh::build(test::floorWithWall(), NavMeshSettings{}, error);
  ASSERT_TRUE(mesh) << error;
  // A tile is 64 * 0.3 = 19.2 m wide, so 40 m takes three in a row.
  EXPECT_GT(mesh->tileCount(), 1);  // 40 m at 64 cells of 0.3 m: several tiles
  const dtNavMesh& detour = mesh->detour();
  int polygons = 0;
  // getMaxTiles() counts slots, not tiles in use, and empty slots have no header.
  for (int i = 0; i < detour.getMaxTiles(); ++i) {
    const dtMeshTile* tile = detour.getTile(i);
    if (!tile || !tile->header) continue;
    // Detour's queries skip polygons whose flags match none of those asked for, so one left at
    // zero would act as a hole in the floor.
    for (int p = 0; p < tile->header->polyCount; ++p, ++polygons) EXPECT_EQ(tile->polys[p].flags, kNavWalkFlag);
  }
  EXPECT_EQ(polygons, mesh->polygonCount());

  // The floor is there; inside the wall there is none, only beside it.
  const glm::vec3 box(0.2f, 1.0f, 0.2f);
  EXPECT_TRUE(mesh->nearest({-10, 0, 0}, box));
  // A hit is allowed, but only beside the wall: its half width of 0.5 plus the agent radius of 0.5
  // puts the mesh edge near 1.
  if (auto inside = mesh->nearest({0, 0, 0}, box)) {
    EXPECT_GT(std::abs(inside->position.x), 0.9f);
  }
  auto beside = mesh->nearestAnywhere({0.1f, 0, 0});
  ASSERT_TRUE(beside);
  // Either side of the wall will do, so the sign is dropped.
  EXPECT_NEAR(std::abs(beside->position.x), 1.0f, 0.35f);
}

TEST(NavMeshBuild, FacesThatLookDownOrAreTooSteepAreNotWalked) {
  NavMeshGeometry upsideDown;
  // Mirroring a flat quad at height 0 leaves its corners where they were. Only the turning
  // direction of its triangles changes, and that makes it face down.
  upsideDown.addQuad(glm::scale(glm::mat4(1.0f), glm::vec3(1, -1, 1)), glm::vec3(0.0f), {20, 20},
                     NavSurface::Walkable);
  NavMeshGeometry steep;
  steep.addQuad(glm::rotate(glm::mat4(1.0f), glm::radians(60.0f), glm::vec3(1, 0, 0)), glm::vec3(0.0f), {20, 20},
                NavSurface::Walkable);
  // An obstacle takes floor away but offers none to stand on.
  NavMeshGeometry obstacleOnly;
  obstacleOnly.addQuad(glm::mat4(1.0f), glm::vec3(0.0f), {20, 20}, NavSurface::Obstacle);
  const NavMeshGeometry nothing;
  // Geometry with nothing to walk on has to end in no mesh and a reason, and the empty one must do
  // so too.
  for (const NavMeshGeometry* g : std::vector<const NavMeshGeometry*>{&upsideDown, &steep, &obstacleOnly, &nothing}) {
    std::string error;
    EXPECT_FALSE(NavMesh::build(*g, NavMeshSettings{}, error));
    EXPECT_FALSE(error.empty());
  }
  NavMeshSettings bad;
  bad.cellSize = 0.0f;
  std::string error;
  EXPECT_FALSE(NavMesh::build(test::floorWithWall(), bad, error));
  // The message has to name the setting that was wrong.
  EXPECT_NE(error.find("cell size"), std::string::npos);
}

TEST(NavMeshBuild, HeightGridsAndMirroredMeshesStayWalkable) {
  NavMeshGeometry g;
  std::vector<float> heights;
  // Heights go row by row. With 20 gaps of 2 m the grid spans -20 to 20, and its middle sample is
  // 0.5 * sin(3) * cos(3) ≈ -0.07, which is why the check at the origin expects about 0.
  for (int r = 0; r < 21; ++r)
    for (int c = 0; c < 21; ++c) heights.push_back(0.5f * std::sin(c * 0.3f) * std::cos(r * 0.3f));
  g.addHeightGrid(glm::translate(glm::mat4(1.0f), glm::vec3(-20, 0, -20)), 21, 21, {2, 2}, heights,
                  NavSurface::Walkable);
  // A scale of -1 on one axis reverses the triangles. Unless that is corrected, the box's top
  // would count as facing down and could not be walked. The top lies at 0.5 + 0.5 = 1.
  g.addBox(glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(30, 0, 0)), glm::vec3(-1, 1, 1)),
           glm::vec3(0, 0.5f, 0), {10, 1, 10}, NavSurface::Walkable);
  std::string error;
  auto mesh = NavMesh::build(g, NavMeshSettings{}, error);
  ASSERT_TRUE(mesh) << error;
  auto onGrid = mesh->nearest({0, 0, 0}, {0.3f, 2.0f, 0.3f});
  ASSERT_TRUE(onGrid);
  EXPECT_NEAR(onGrid->position.y, 0.0f, 0.3f);
  auto onBox = mesh->nearest({30, 1, 0}, {0.3f, 0.5f, 0.3f});
  ASSERT_TRUE(onBox);
  EXPECT_NEAR(onBox->position.y, 1.0f, 0.25f);
}

class NavMeshCacheTest : public ::testing::Test {
protected:
  // Declared first because the folder below is made from its path.
  testing::TempFolder temp{"nav-cache-"};
  fs::path folder = temp.path() / "navigation";  // made by the first mesh kept
  NavMeshGeometry geometry = test::floorWithWall();
  NavMeshSettings settings;
};

TEST_F(NavMeshCacheTest, SecondLoadComesFromTheCacheAndMatchesTheBuild) {
  NavMeshLoad first = loadOrBuildNavMesh(folder, geometry, settings);
  ASSERT_TRUE(first.mesh) << first.error;
  EXPECT_FALSE(first.fromCache);
  EXPECT_EQ(first.warning, "");
  const fs::path file = navMeshCacheFile(folder, navMeshKey(geometry, settings));
  ASSERT_TRUE(fs::exists(file));

  NavMeshLoad second = loadOrBuildNavMesh(folder, geometry, settings);
  ASSERT_TRUE(second.mesh) << second.error;
  EXPECT_TRUE(second.fromCache);
  EXPECT_EQ(second.warning, "");
  EXPECT_EQ(second.mesh->polygonCount(), first.mesh->polygonCount());
  EXPECT_EQ(second.mesh->tileCount(), first.mesh->tileCount());
  // Equal bytes are a stronger check than equal counts: the file has to give back exactly what was
  // built.
  EXPECT_EQ(second.mesh->serialize(), first.mesh->serialize());
  // Only the finished file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(NavMeshCacheTest, ChangedGeometryOrSettingsBuildAfresh) {
  const std::uint64_t key = navMeshKey(geometry, settings);
  NavMeshGeometry moved = geometry;
  // One corner moved by a centimetre is enough for a new key.
  moved.vertices.back().x += 0.01f;
  NavMeshGeometry retyped = geometry;
  // The shape is the same here; only what the surface is used for differs.
  retyped.surfaces.back() = NavSurface::Walkable;
  NavMeshSettings wider = settings;
  wider.agentRadius = 0.6f;
  EXPECT_NE(navMeshKey(moved, settings), key);
  EXPECT_NE(navMeshKey(retyped, settings), key);
  EXPECT_NE(navMeshKey(geometry, wider), key);
  // The key depends on contents alone, so equal geometry built again finds the same file.
  EXPECT_EQ(navMeshKey(test::floorWithWall(), NavMeshSettings{}), key);

  ASSERT_TRUE(loadOrBuildNavMesh(folder, geometry, settings).mesh);
  // The folder already holds a mesh for the other radius, which must not be handed out here.
  NavMeshLoad other = loadOrBuildNavMesh(folder, geometry, wider);
  ASSERT_TRUE(other.mesh);
  EXPECT_FALSE(other.fromCache);
}

TEST_F(NavMeshCacheTest, NoFolderMeansNoCache) {
  // An empty path switches the cache off.
  NavMeshLoad load = loadOrBuildNavMesh({}, geometry, settings);
  ASSERT_TRUE(load.mesh);
  EXPECT_FALSE(load.fromCache);
}

TEST_F(NavMeshCacheTest, AnUnwritableFolderStillGivesAMesh) {
  fs::create_directories(folder);
  const fs::path blocked = folder / "file-not-folder";
  // With a plain file where the folder should be, nothing can be created below it. The temporary
  // stream closes at the end of the statement, so the file exists before the load. Failing to save
  // costs a warning, not the mesh.
  std::ofstream(blocked) << "x";
  NavMeshLoad load = loadOrBuildNavMesh(blocked, geometry, settings);
  ASSERT_TRUE(load.mesh) << load.error;
  EXPECT_NE(load.warning.find("not saved"), std::string::npos) << load.warning;
}

// Ways a cache file gets damaged; each must be rebuilt and replaced, never trusted.
struct Damage {
  const char* name;
  // A plain function pointer is enough, since the lambdas below capture nothing.
  void (*apply)(std::vector<char>& bytes);
};
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedCache : public NavMeshCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedCache, IsRebuiltAndReplaced) {
  // Writes the good file that is then spoiled.
  ASSERT_TRUE(loadOrBuildNavMesh(folder, geometry, settings).mesh);
  const fs::path file = navMeshCacheFile(folder, navMeshKey(geometry, settings));
  std::vector<char> bytes;
  {
    // The inner scopes close each stream, so the file is released before it is rewritten and
    // complete before it is loaded.
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  GetParam().apply(bytes);
  {
    // Truncating matters for the cases that shrink the data, or the old tail would survive behind
    // it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  NavMeshLoad load = loadOrBuildNavMesh(folder, geometry, settings);
  ASSERT_TRUE(load.mesh) << load.error;
  EXPECT_FALSE(load.fromCache);
  EXPECT_NE(load.warning.find("damaged"), std::string::npos) << load.warning;
  // Coming from the cache without a warning shows that the rebuilt mesh replaced the damaged file.
  NavMeshLoad again = loadOrBuildNavMesh(folder, geometry, settings);
  EXPECT_TRUE(again.fromCache);
  EXPECT_EQ(again.warning, "");
}

// The flipped byte sits two thirds in and leaves the length and the start intact, so only a check
// over the contents can notice it. Flipping a bit changes the byte whatever it held, which writing
// a fixed value would not guarantee.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCache,
    ::testing::Values(Damage{"Empty", [](std::vector<char>& b) { b.clear(); }},
                      Damage{"CutInHalf", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
                      Damage{"HeaderOnly", [](std::vector<char>& b) { b.resize(32); }},
                      Damage{"OneByteFlipped", [](std::vector<char>& b) { b[b.size() * 2 / 3] ^= 0x10; }},
                      Damage{"WrongMagic", [](std::vector<char>& b) { b[0] = 'X'; }},
                      Damage{"TrailingBytes", [](std::vector<char>& b) { b.insert(b.end(), 7, '\0'); }},
                      Damage{"Garbage", [](std::vector<char>& b) {
                               for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>(i * 131 + 7);
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

// Tile data that passed the file's checksum is still checked before Detour indexes with it.
TEST(NavMeshData, TilesThatDoNotHoldTogetherAreRefused) {
  std::string error;
  auto mesh = NavMesh::build(test::floorWithWall(), NavMeshSettings{}, error);
  ASSERT_TRUE(mesh) << error;
  const std::vector<std::uint8_t> good = mesh->serialize();
  // The untouched bytes have to load first, or the refusals below would prove nothing.
  ASSERT_TRUE(NavMesh::deserialize(good, NavMeshSettings{}, error)) << error;

  // Payload: 7 header words, the tile count, then per tile its size and data.
  constexpr std::size_t kFirstTile = 8 * 4 + 4;
  dtMeshHeader header;
  // Copied out because the bytes need not be aligned for the struct.
  std::memcpy(&header, good.data() + kFirstTile, sizeof(header));
  // Adding 3 and clearing the low two bits rounds up to a multiple of 4: 101 would become 104.
  const std::size_t headerSize = (sizeof(dtMeshHeader) + 3) & ~std::size_t(3);
  // In a Detour tile the vertices follow the header, three floats or 12 bytes each, and the
  // polygons come next.
  const std::size_t firstPoly = kFirstTile + headerSize + ((12 * header.vertCount + 3) & ~3);

  // Spoils a fresh copy each time, so damage does not add up, and counts a refusal only if it
  // comes with a reason.
  auto refused = [&](auto&& spoil) {
    std::vector<std::uint8_t> bad = good;
    spoil(bad);
    std::string why;
    const bool ok = NavMesh::deserialize(bad, NavMeshSettings{}, why) != nullptr;
    return !ok && !why.empty();
  };
  EXPECT_TRUE(refused([&](auto& b) {  // a polygon corner past the vertex list
    dtPoly poly;
    std::memcpy(&poly, b.data() + firstPoly, sizeof(poly));
    // Valid corners run from 0 to vertCount - 1.
    poly.verts[1] = static_cast<unsigned short>(header.vertCount + 5);
    std::memcpy(b.data() + firstPoly, &poly, sizeof(poly));
  }));
  EXPECT_TRUE(refused([&](auto& b) {  // a neighbour past the polygon list
    dtPoly poly;
    std::memcpy(&poly, b.data() + firstPoly, sizeof(poly));
    // Detour stores a neighbour as its index plus one, with 0 for none, so polyCount would still
    // be the last polygon and polyCount + 2 is past the end.
    poly.neis[0] = static_cast<unsigned short>(header.polyCount + 2);
    std::memcpy(b.data() + firstPoly, &poly, sizeof(poly));
  }));
  EXPECT_TRUE(refused([&](auto& b) {  // more polygons claimed than stored
    dtMeshHeader h = header;
    // The sizes of a tile's sections follow from the counts in its header, so one more polygon no
    // longer fits the stored data.
    h.polyCount += 1;
    std::memcpy(b.data() + kFirstTile, &h, sizeof(h));
  }));
  EXPECT_TRUE(refused([&](auto& b) {  // no link space at all
    dtMeshHeader h = header;
    // Detour records the connections between polygons as links, and with a count of 0 there is
    // room for none.
    h.maxLinkCount = 0;
    std::memcpy(b.data() + kFirstTile, &h, sizeof(h));
  }));
  EXPECT_TRUE(refused([&](auto& b) {  // more tiles than the mesh can hold
    std::uint32_t count = 1u << 20;
    // The tile count is the word after the seven header words, at byte 28; it now claims 1,048,576
    // tiles.
    std::memcpy(b.data() + 7 * 4, &count, 4);
  }));
}

}  // namespace
}  // namespace outrider
