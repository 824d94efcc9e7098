/*
 * Builds ground from layered noise. localHeight is the one source of height: heightAt, mesh and
 * patches all go through it, so they share one surface function. The two mesh getters build on
 * first use and keep the result in mutable members, each with the settingsKey it was built from,
 * and rebuild once that key changes. painter supplies the colours for both.
 */
#include "platform/render/Terrain.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/ComponentDefinition.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StructDefinition.h"
#include "platform/render/RenderEnums.h"

namespace outrider {

namespace {
const ComponentRegistration<Terrain> terrainRegistration("Terrain", [](ComponentDefinition<Terrain>& d) {
  d.field("size", &Terrain::size);
  d.field("cells", &Terrain::cells);
  d.field("height", &Terrain::height);
  d.field("featureSize", &Terrain::featureSize);
  d.field("octaves", &Terrain::octaves);
  d.field("seed", &Terrain::seed);
  d.field("flatRadius", &Terrain::flatRadius);
  d.field("lowColour", &Terrain::lowColour);
  d.field("highColour", &Terrain::highColour);
  d.field("steepColour", &Terrain::steepColour);
  d.field("material", &Terrain::material);
  d.field("castShadows", &Terrain::castShadows);
});

// Unsigned arithmetic lets negative lattice coordinates and overflowing products wrap in a defined
// way. The low 24 bits fit a float exactly, so the result runs from 0 to 1, both included.
float hash(int x, int z, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u +
               static_cast<uint32_t>(seed) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Value noise in [0, 1] with smooth steps between lattice points.
float valueNoise(float x, float z, int seed) {
  // floor, not a plain cast, keeps the fraction in 0..1 left of zero: x = -0.25 gives cell -1 and
  // tx = 0.75.
  const float fx = std::floor(x), fz = std::floor(z);
  const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
  float tx = x - fx, tz = z - fz;
  tx = tx * tx * (3.0f - 2.0f * tx);
  tz = tz * tz * (3.0f - 2.0f * tz);
  const float a = hash(ix, iz, seed), b = hash(ix + 1, iz, seed);
  const float c = hash(ix, iz + 1, seed), d = hash(ix + 1, iz + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

template <class T>
void mix(uint64_t& key, const T& value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, std::min(sizeof(T), sizeof(bits)));
  key = (key ^ bits) * 1099511628211ull;
}

}  // namespace

float Terrain::localHeight(float x, float z) const {
  const float scale = 1.0f / std::max(featureSize, 0.01f);
  float sum = 0.0f, amplitude = 1.0f, total = 0.0f, frequency = scale;
  for (int i = 0; i < std::clamp(octaves, 1, 8); ++i) {
    sum += amplitude * valueNoise(x * frequency, z * frequency, seed + i * 101);
    total += amplitude;
    amplitude *= 0.5f;
    frequency *= 2.0f;
  }
  // Dividing by total brings any number of octaves back to 0..1 (three weigh 1 + 0.5 + 0.25 =
  // 1.75), so h lies between -height and height.
  float h = (sum / total - 0.5f) * 2.0f * height;
  if (flatRadius > 0.0f) {
    // Ease from flat at the centre to full height one flat radius further out.
    const float r = std::sqrt(x * x + z * z);
    // With flatRadius 10, t is 0 up to 10 metres out, 0.5 at 15 and 1 from 20 on.
    const float t = std::clamp((r - flatRadius) / flatRadius, 0.0f, 1.0f);
    h *= t * t * (3.0f - 2.0f * t);
  }
  return h;
}

float Terrain::heightAt(const glm::vec3& world) const {
  const glm::vec3 origin = transform().position();
  return origin.y + localHeight(world.x - origin.x, world.z - origin.z);
}

// Covers the fields that shape or paint the mesh; material and castShadows are left out, so
// changing them rebuilds nothing. A new field that affects the geometry or colours must be mixed
// in here, or the old meshes stay in use.
uint64_t Terrain::settingsKey() const {
  uint64_t key = 1469598103934665603ull;
  for (float v : {size.x, size.y, height, featureSize, flatRadius}) mix(key, v);
  for (int v : {cells, octaves, seed}) mix(key, v);
  for (const auto& c : {lowColour, highColour, steepColour})
    for (int i = 0; i < 4; ++i) mix(key, c[i]);
  return key;
}

std::function<glm::vec4(glm::vec3, glm::vec3)> Terrain::painter() const {
  const float top = std::max(height, 1e-3f);
  return [top, low = lowColour, high = highColour, steep = steepColour](glm::vec3 p, glm::vec3 n) {
    if (n.y < 0.82f) return steep;
    // Maps -top..top to 0..1: with height 6, y = 3 blends 0.75 of the way to highColour.
    return glm::mix(low, high, std::clamp(p.y / top * 0.5f + 0.5f, 0.0f, 1.0f));
  };
}

const Mesh& Terrain::mesh() const {
  const uint64_t key = settingsKey();
  if (!mesh_ || key != builtKey_) {
    const int n = std::clamp(cells, 1, 512);
    mesh_ = std::make_shared<Mesh>(
        shapes::terrain(size, {n, n}, [this](float x, float z) { return localHeight(x, z); }, painter()));
    builtKey_ = key;
  }
  return *mesh_;
}

// Flat ground is drawn in squares of up to 4 cells a side. Fog and light are
// worked out at corners, so a larger square would blur the fog's start.
constexpr int kFlatBlock = 4;

const std::vector<std::shared_ptr<Mesh>>& Terrain::patches() const {
  const uint64_t key = settingsKey();
  if (patches_.empty() || key != patchesKey_) {
    patches_.clear();
    const int n = std::clamp(cells, 1, 512);
    // Rounds up: 64 cells give 4 patches a side, 65 give 5.
    const int perSide = (n + 15) / 16;
    const auto height = [this](float x, float z) { return localHeight(x, z); };
    const auto paint = painter();
    for (int pz = 0; pz < perSide; ++pz) {
      for (int px = 0; px < perSide; ++px) {
        // Each patch ends where the next begins, so no cell is missed or covered twice even when
        // the split is uneven: 40 cells in 3 patches start at 0, 13 and 26.
        const glm::ivec2 first(px * n / perSide, pz * n / perSide);
        const glm::ivec2 end((px + 1) * n / perSide, (pz + 1) * n / perSide);
        patches_.push_back(
            std::make_shared<Mesh>(shapes::terrainPatch(size, {n, n}, first, end - first, height, paint, kFlatBlock)));
      }
    }
    patchesKey_ = key;
  }
  return patches_;
}

}  // namespace outrider
