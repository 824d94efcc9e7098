/*
 * Draws 3D scenes in one forward pass per camera, with a shadow map for the sun, and 2D batches
 * over them, through OpenGL ES. A frame runs from beginFrame through drawCamera and drawBatch
 * calls to endFrame; finishScene closes the 3D part, which may be rendered smaller and stretched
 * to the screen. For a camera the scene's items are culled, grouped into instanced batches and
 * drawn as shadows, opaque parts, sky, transparent parts and particles, in that order. The shadow
 * and colour passes share the batch and member lists, so one must finish drawing before the other
 * refills them. GPU copies of meshes, images and font atlases are cached by id and version and
 * dropped when long unused.
 */
#include "platform/render/ForwardRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Shaders.h"

namespace outrider {

namespace {

using Planes = std::array<glm::vec4, 6>;

// Each plane is the matrix's last row plus or minus another row, in the order left, right, bottom,
// top, near, far. The normals point inwards, so a point inside gives a positive value for all six.
Planes frustumPlanes(const glm::mat4& m) {
  // glm stores columns, so a row is gathered by taking element i from every column.
  auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  Planes p = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  // With a unit normal, dot(normal, point) + w is a distance in world units, which the callers
  // compare with a sphere's radius.
  for (auto& plane : p) plane /= glm::length(glm::vec3(plane));
  return p;
}

// Conservative: a sphere just outside a corner of the frustum may pass, because it is tested
// against one plane at a time. It is never rejected while part of it is inside.
bool sphereVisible(const Planes& planes, glm::vec3 centre, float radius) {
  for (const auto& p : planes)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;
}

// World-space bounding sphere, used for culling and for judging an item's size on screen.
struct Sphere {
  glm::vec3 centre;
  float radius;
};

// Around the placed bounding box, reaching its farthest corner: as tight for a
// unit mesh stretched by its matrix as for one built at its size, and right
// whatever the matrix (stretched, sheared).
Sphere worldSphere(const DrawItem& item) {
  const Bounds& b = item.mesh->bounds();
  const glm::vec3 e = b.extents();
  // The box's half-edges turned and scaled by the matrix. The translation stays out, since it
  // moves only the centre.
  const glm::vec3 x = glm::vec3(item.world[0]) * e.x, y = glm::vec3(item.world[1]) * e.y,
                  z = glm::vec3(item.world[2]) * e.z;
  // Four of the eight corners are enough: the other four are their negatives and lie equally far
  // from the centre.
  const glm::vec3 corners[4] = {x + y + z, x + y - z, x - y + z, x - y - z};
  float farthest = 0.0f;
  for (const glm::vec3& c : corners) farthest = std::max(farthest, glm::dot(c, c));
  // Lengths were compared squared, so one square root is taken here, for the farthest corner.
  return {glm::vec3(item.world * glm::vec4(b.centre(), 1.0f)), std::sqrt(farthest)};
}

// Whether anything in the sphere can shade what lies inside the planes: the
// sphere drawn out along the light by `reach` meets each plane's inner side.
// Casters beside or behind the view whose shadows fall away from it are not
// drawn into the shadow map, for nothing seen would sample them.
bool shadowReaches(const Planes& planes, const Sphere& s, glm::vec3 lightDirection, float reach) {
  // The distance to a plane changes linearly along the sweep, so testing its two ends covers
  // everything between. With radius 2, start -10 and reach 100, a light heading inwards at 0.5
  // ends at 40 and is kept; one at -0.5 ends at -60, so the larger value, -10, is below -2 and the
  // caster is dropped.
  for (const auto& p : planes) {
    const float start = glm::dot(glm::vec3(p), s.centre) + p.w;
    const float end = start + glm::dot(glm::vec3(p), lightDirection) * reach;
    if (std::max(start, end) < -s.radius) return false;
  }
  return true;
}

// The sky dome stops one ring of facets below the horizon: the world covers
// what is under it, and rasterising the rest of the sphere behind the ground
// cost more than the sky itself. Below the rim the frame is cleared to the
// dome's colour there, so a view over the world's edge shows no seam.
constexpr int kSkySegments = 32, kSkyRings = 16;
// Sixteen rings span half a turn, so one ring is 11.25 degrees and the rim of the unit dome sits
// at y = -0.195.
const float kSkyRimY = -std::sin(glm::pi<float>() / float(kSkyRings));

// Drops triangles from the index list and leaves the vertices as they are, so the kept indices
// stay valid.
MeshData skyDome() {
  MeshData sphere = shapes::sphere(1.0f, kSkySegments, kSkyRings);
  std::vector<uint32_t> kept;
  for (size_t i = 0; i + 2 < sphere.indices.size(); i += 3) {
    const uint32_t a = sphere.indices[i], b = sphere.indices[i + 1], c = sphere.indices[i + 2];
    const float lowest = std::min({sphere.positions[a].y, sphere.positions[b].y, sphere.positions[c].y});
    // A triangle stays when its lowest corner is on or above the rim. The small tolerance keeps
    // the ring that ends exactly there despite rounding.
    if (lowest >= kSkyRimY - 1e-4f) kept.insert(kept.end(), {a, b, c});
  }
  sphere.indices = std::move(kept);
  return sphere;
}

// The sky's colour at the dome's rim, as the sky program works it out.
glm::vec3 skyBelowRim(const SceneLighting& light) {
  // The square root of 0.195 is about 0.44, so the rim is 44 percent of the way from horizon to
  // ground colour. It has to change together with the sky shader, or the seam shows.
  return glm::mix(light.skyHorizon, light.skyGround, std::sqrt(-kSkyRimY));
}

// Round shapes below this many pixels across lose facets nobody could see.
constexpr float kCoarseBelowPixels = 40.0f;

// What is needed to turn a world size into pixels. The shadow and colour passes build it from the
// same camera and viewport height, so they pick the same mesh for an item.
struct Detail {
  glm::vec3 eye;
  float pixelsPerUnit;  // screen pixels per metre at 1 m distance
};

// At a field of view of 90 degrees the tangent is 1, so 1080 pixels of height give 540 pixels per
// unit. The clamp keeps the tangent finite and above zero.
Detail detailFor(const CameraView& camera, int viewportHeight) {
  const float tanHalf = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
  return {camera.position, float(viewportHeight) / (2.0f * tanHalf)};
}

// Compares the sphere's projected diameter with the threshold. At 540 pixels per unit, a radius of
// 0.5 seen from 20 m covers 27 pixels and takes the coarse mesh; from 10 m it covers 54 and keeps
// the full one. The lower limit on the distance avoids dividing by zero when the eye is at the
// centre.
const Mesh* meshAtDetail(const DrawItem& item, const Sphere& s, const Detail& detail) {
  if (!item.coarseMesh) return item.mesh;
  const float distance = std::max(glm::length(s.centre - detail.eye), 1e-3f);
  return 2.0f * s.radius / distance * detail.pixelsPerUnit < kCoarseBelowPixels ? item.coarseMesh : item.mesh;
}

// Parts beyond the material list reuse its last entry: with two materials, part 5 gets the second.
// An item without materials gets a shared default that lives as long as the program, so batches
// may keep a pointer to it.
const Material& materialOf(const DrawItem& item, size_t part) {
  static const Material fallback;
  if (item.materials.empty()) return fallback;
  return item.materials[std::min(part, item.materials.size() - 1)];
}

// One corner of a particle's quad. The four vertices of a particle repeat everything except the
// corner, which is -1 or 1 on each axis.
struct ParticleVertex {
  float position[3];
  float corner[2];
  uint8_t colour[4];
  float size;
};
// 12 + 8 + 4 + 4 bytes, so the vertices are uploaded without padding between fields.
static_assert(sizeof(ParticleVertex) == 28);

// Both blended modes weight the source by its alpha. Additive leaves the target's alpha alone,
// while the other accumulates coverage in it. Depth writes are the caller's business.
void setBlend(Blend blend) {
  if (blend == Blend::Opaque) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  if (blend == Blend::Additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

// The object is held by a unique_ptr before build() runs, so a failure destroys whatever was made
// so far and returns null.
std::unique_ptr<ForwardRenderer> ForwardRenderer::create(std::string* error) {
  std::unique_ptr<ForwardRenderer> renderer(new ForwardRenderer());
  if (!renderer->build(error)) return nullptr;
  return renderer;
}

// Needs a current GL context. Shaders are compiled before the buffers and vertex arrays below are
// made, so a shader error returns early with the reason.
bool ForwardRenderer::build(std::string* error) {
  // The plainest and the fullest lit variants are built now so a broken driver shows at once.
  if (!litProgram(0).built || !litProgram(kTexture | kLit | kShadows | kFog | kDoubleSided).built) {
    if (error) *error = buildError_;
    return false;
  }
  if (!depth_.build(shaders::kDepthVertex, shaders::kDepthFragment, error)) return false;
  if (!sky_.build(shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
  if (!sun_.build(shaders::kSunVertex, shaders::kSunFragment, error)) return false;
  if (!particle_.build(shaders::kParticleVertex, shaders::kParticleFragment, error)) return false;
  // One program per shading kind, told apart by the SHADING define. drawBatch uses a run's shading
  // value as the index into this array, so the numbering has to agree. The version directive must
  // come first in GLSL, hence it is part of this prefix.
  for (int k = 0; k < kFlatShadingCount; ++k) {
    const std::string fragment = "#version 300 es\n#define SHADING " + std::to_string(k) + "\n" + shaders::k2DFragment;
    FlatProgram& flat = flat2d_[k];
    if (!flat.program.build(shaders::k2DVertex, fragment.c_str(), error)) return false;
    flat.transform = flat.program.uniform("u_transform");
    flat.texture = flat.program.uniform("u_texture");
  }

  const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // The interval is set for a software rasteriser and is 0 otherwise, including when the driver
  // gives no renderer name.
  handOff_.setEvery(rendererName && WorkHandOff::isSoftware(rendererName) ? WorkHandOff::kSoftwareTriangles : 0);
  depthMvp_ = depth_.uniform("u_lightViewProj");
  glGenBuffers(1, &instanceVbo_);
  glGenBuffers(1, &shadowInstanceVbo_);
  // These location lists are filled by position, so their order has to follow the fields of the
  // struct they initialise.
  sky_u_ = {sky_.uniform("u_viewProj"), sky_.uniform("u_cameraPos"), sky_.uniform("u_radius"),
            sky_.uniform("u_zenith"),   sky_.uniform("u_horizon"),   sky_.uniform("u_ground"),
            sky_.uniform("u_toSun"),    sky_.uniform("u_sunColour"), sky_.uniform("u_sunGlow")};
  sun_u_ = {sun_.uniform("u_viewProj"), sun_.uniform("u_cameraPos"), sun_.uniform("u_toSun"),
            sun_.uniform("u_right"),    sun_.uniform("u_up"),        sun_.uniform("u_radius"),
            sun_.uniform("u_sunColour")};
  skyDome_ = std::make_unique<GpuMesh>();
  const MeshData dome = skyDome();
  skyDome_->upload(dome);
  // Kept because drawSky describes the dome as a single part running from index 0.
  skyDomeIndices_ = static_cast<uint32_t>(dome.indices.size());
  particle_u_ = {particle_.uniform("u_viewProj"),  particle_.uniform("u_right"), particle_.uniform("u_up"),
                 particle_.uniform("u_cameraPos"), particle_.uniform("u_fog"),   particle_.uniform("u_additive")};

  // A vertex array without attributes, for the sun's quad, which is drawn from a vertex count
  // alone.
  glGenVertexArrays(1, &emptyVao_);
  // One white texel for 2D commands that have neither a font nor an image, so a texture is bound
  // for every command.
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps. With only level 0 supplied, the texture would be
  // incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVbo_);
  glGenBuffers(1, &particleIbo_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  // The element buffer binding is stored in the vertex array, so binding the array brings the
  // indices along. The array buffer is not; each attribute pointer below captures it when it is
  // set.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo_);
  const auto ps = static_cast<GLsizei>(sizeof(ParticleVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, corner)));
  glEnableVertexAttribArray(2);
  // Normalised, so bytes 0 to 255 reach the shader as 0 to 1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, colour)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, size)));

  glGenVertexArrays(1, &batchVao_);
  glGenBuffers(1, &batchVbo_);
  glGenBuffers(1, &batchIbo_);
  glBindVertexArray(batchVao_);
  // Set up as for particles: the pointers below refer to this buffer by name, so drawBatch can
  // refill it without setting them again.
  glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo_);
  const auto bs = static_cast<GLsizei>(sizeof(Vertex2D));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, bs, reinterpret_cast<void*>(offsetof(Vertex2D, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, bs, reinterpret_cast<void*>(offsetof(Vertex2D, local)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, bs, reinterpret_cast<void*>(offsetof(Vertex2D, colour)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, bs, reinterpret_cast<void*>(offsetof(Vertex2D, colour2)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, bs, reinterpret_cast<void*>(offsetof(Vertex2D, shape)));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, bs, reinterpret_cast<void*>(offsetof(Vertex2D, extra)));
  // Unbound so that a later element buffer binding cannot change the batch's vertex array.
  glBindVertexArray(0);
  return true;
}

// The GL context must still be current, as every deletion here is a GL call.
ForwardRenderer::~ForwardRenderer() {
  meshes_.clear();
  textures_.clear();
  atlases_.clear();
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteBuffers(1, &shadowInstanceVbo_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteTextures(1, &whiteTexture_);
  // The shadow objects are made by the first pass that casts shadows, so they may not exist.
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
  glDeleteVertexArrays(1, &particleVao_);
  glDeleteBuffers(1, &particleVbo_);
  glDeleteBuffers(1, &particleIbo_);
  glDeleteVertexArrays(1, &batchVao_);
  glDeleteBuffers(1, &batchVbo_);
  glDeleteBuffers(1, &batchIbo_);
}

// Uploads on first use and again when the mesh's version changes; otherwise the existing copy is
// returned. The pointer survives growth of the map because the GPU mesh is held by a unique_ptr,
// and it stays valid at least until the sweep in endFrame.
GpuMesh* ForwardRenderer::meshFor(const Mesh& mesh) {
  auto& cached = meshes_[mesh.id()];
  if (!cached.gpu || cached.version != mesh.version()) {
    if (!cached.gpu) cached.gpu = std::make_unique<GpuMesh>();
    cached.gpu->upload(mesh.data());
    cached.version = mesh.version();
  }
  // Marks the copy as used in this frame, which is what keeps endFrame from dropping it.
  cached.lastFrame = frame_;
  return cached.gpu.get();
}

// Follows meshFor's scheme. Pixels edited without a new version would go unnoticed and the old
// texture would be returned.
GLuint ForwardRenderer::textureFor(const Image& image) {
  auto& cached = textures_[image.id()];
  if (!cached.gpu || cached.version != image.version()) {
    if (!cached.gpu) cached.gpu = std::make_unique<GpuTexture>();
    cached.gpu->upload(image);
    cached.version = image.version();
  }
  cached.lastFrame = frame_;
  return cached.gpu->id();
}

// Called while drawing, after layout has added its glyphs, so the texture already holds what the
// text needs. A version change sends the whole atlas, 1024 by 1024 bytes, not just the new glyphs.
GLuint ForwardRenderer::atlasFor(const Font& font) {
  auto& cached = atlases_[font.id()];
  if (!cached.gpu || cached.version != font.atlasVersion()) {
    if (!cached.gpu) cached.gpu = std::make_unique<GpuTexture>();
    cached.gpu->uploadSingleChannel(font.atlasSize(), font.atlasSize(), font.atlas().data());
    cached.version = font.atlasVersion();
  }
  cached.lastFrame = frame_;
  return cached.gpu->id();
}

// Builds a variant the first time its combination of features is asked for. Five feature bits give
// 32 slots.
ForwardRenderer::LitProgram& ForwardRenderer::litProgram(int features) {
  auto& slot = litPrograms_[features & 31];
  if (slot) return *slot;
  slot = std::make_unique<LitProgram>();
  std::string header = "#version 300 es\n";
  header += "#define TEXTURE " + std::to_string((features & kTexture) ? 1 : 0) + "\n";
  header += "#define LIT " + std::to_string((features & kLit) ? 1 : 0) + "\n";
  header += "#define SHADOWS " + std::to_string((features & kShadows) ? 1 : 0) + "\n";
  header += "#define FOG " + std::to_string((features & kFog) ? 1 : 0) + "\n";
  header += "#define DOUBLE_SIDED " + std::to_string((features & kDoubleSided) ? 1 : 0) + "\n";
  const std::string vs = header + shaders::kLitVertex, fs = header + shaders::kLitFragment;
  ShaderProgram& p = slot->program;
  // The failed variant stays in its slot with built unset, so it is not compiled again for every
  // draw; useMaterial falls back to variant 0.
  if (!p.build(vs.c_str(), fs.c_str(), &buildError_)) return *slot;
  slot->u = {p.uniform("u_viewProj"),      p.uniform("u_emission"),     p.uniform("u_uvTransform"),
             p.uniform("u_texture"),       p.uniform("u_toSun"),        p.uniform("u_sunColour"),
             p.uniform("u_ambientSky"),    p.uniform("u_ambientGround"), p.uniform("u_shadowMatrix"),
             p.uniform("u_normalOffset"),  p.uniform("u_shadowMap"),    p.uniform("u_shadowStrength"),
             p.uniform("u_cameraPos"),     p.uniform("u_fog"),          p.uniform("u_fogColour")};
  slot->built = true;
  return *slot;
}

// Makes a material current while avoiding repeated state changes: the program is switched only
// when it differs, and camera and light values are sent once per program and camera. drawCamera
// resets both records before its first batch.
void ForwardRenderer::useMaterial(const Material& m, bool shadowed, const RenderScene& scene, const CameraView& camera,
                                  const glm::mat4& viewProj) {
  const SceneLighting& light = scene.lighting;
  const Image* image = m.image();
  const bool textured = image != nullptr;
  int features = 0;
  if (textured) features |= kTexture;
  if (m.lit) features |= kLit;
  // Shadow lookups need a lit material that wants them and an item that lies in the shadow map, so
  // other draws avoid their cost.
  if (m.lit && m.receiveShadows && shadowed) features |= kShadows;
  if (m.fog && light.fog) features |= kFog;
  if (m.doubleSided && m.lit) features |= kDoubleSided;
  LitProgram* program = &litProgram(features);
  // Variant 0 was built successfully in build(), or the renderer would not exist.
  if (!program->built) program = &litProgram(0);
  const LitUniforms& u = program->u;
  if (program != currentLit_) {
    program->program.use();
    currentLit_ = program;
  }
  // Uniforms belong to their program and survive switching away from it, so a program returned to
  // under the same camera needs nothing resent.
  if (program->cameraSerial != cameraSerial_) {
    program->cameraSerial = cameraSerial_;
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
    // One and a half shadow texels in world units. A radius of 60 on a 2048 map gives texels of
    // 0.059 and an offset of 0.088.
    glUniform1f(u.normalOffset, shadowTexelWorld_ * 1.5f);
    glUniform1f(u.shadowStrength, std::clamp(light.shadowStrength, 0.0f, 1.0f));
    // The light's direction is reversed to point at the sun. A zero vector would normalise to NaN,
    // so straight down stands in for it.
    const glm::vec3 toSun = -glm::normalize(glm::length(light.sunDirection) > 1e-6f ? light.sunDirection
                                                                                     : glm::vec3(0, -1, 0));
    const glm::vec3 sunColour = light.sunColour * light.sunIntensity;
    glUniform3fv(u.toSun, 1, glm::value_ptr(toSun));
    glUniform3fv(u.sunColour, 1, glm::value_ptr(sunColour));
    glUniform3fv(u.ambientSky, 1, glm::value_ptr(light.ambientSky));
    glUniform3fv(u.ambientGround, 1, glm::value_ptr(light.ambientGround));
    glUniform3fv(u.cameraPos, 1, glm::value_ptr(camera.position));
    glUniform3fv(u.fogColour, 1, glm::value_ptr(light.fogColour));
    // The reciprocal is sent so that the shader can multiply: fog from 10 to 60 gives 0.02. The
    // lower limit keeps equal start and end from dividing by zero.
    const float fogRange = std::max(light.fogEnd - light.fogStart, 1e-3f);
    glUniform3f(u.fog, light.fogStart, 1.0f / fogRange, 1.0f);
    // The two samplers need separate units, since samplers of different types on one unit make a
    // draw invalid. Unit 1 receives the shadow map in drawCamera.
    glUniform1i(u.texture, 0);
    glUniform1i(u.shadowMap, 1);
  }
  // The material's colour is not set here, as it travels with each instance. That lets materials
  // that differ only in colour share a batch.
  glUniform3fv(u.emission, 1, glm::value_ptr(m.emission));
  if (textured) {
    glUniform4f(u.uvTransform, m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textureFor(*image));
  }
  // Set on every call, because the previous material may have left culling in either state.
  if (m.doubleSided) glDisable(GL_CULL_FACE);
  else glEnable(GL_CULL_FACE);
  setBlend(m.blend);
}

namespace {

// 116 bytes per instance. The copies in fillInstances and the offsets in bindInstances depend on
// this layout.
constexpr int kInstanceFloats = 29;  // placement 16, normal matrix 9, colour 4

// Compares what useMaterial turns into state or uniforms. Anything new it sends must be compared
// here too, or instances would be drawn with the settings of their batch's first material. Colour
// is left out because it is stored per instance.
bool sameLook(const Material& a, const Material& b) {
  return a.blend == b.blend && a.lit == b.lit && a.doubleSided == b.doubleSided &&
         a.receiveShadows == b.receiveShadows && a.fog == b.fog && a.emission == b.emission &&
         a.textureOffset == b.textureOffset && a.textureScale == b.textureScale && a.image() == b.image();
}

}  // namespace

// Adds one draw of a mesh part, joining an existing batch when sharing is allowed and the look
// matches, and starting a new one otherwise. Item and material are kept as pointers, so the scene
// must not change until the batches are drawn.
void ForwardRenderer::addToBatch(const DrawItem& item, const Mesh& mesh, size_t partIndex, const MeshPart& part,
                                 const Material* material, bool share, bool shadowed, bool shadowPass) {
  uint32_t index = UINT32_MAX;
  // The low six bits of the key hold the part and 63 means unshared, so parts from 63 on get a
  // batch of their own. Mesh 5 with part 2 gives 5 * 64 + 2 = 322.
  share = share && partIndex < 63;
  const uint64_t key = mesh.id() * 64 + (share ? partIndex : 63);
  if (share) {
    auto& candidates = batchLookup_[key];
    // One key can have several batches with different looks, so they are searched in turn. For
    // shadows only double-sidedness matters, as it decides the culling, and more draws can merge.
    for (uint32_t c : candidates)
      if (shadowPass ? batches_[c].material->doubleSided == material->doubleSided
                     : batches_[c].shadowed == shadowed && sameLook(*batches_[c].material, *material)) {
        index = c;
        break;
      }
    // Recorded before the batch exists: the current size is the index it receives just below.
    if (index == UINT32_MAX) candidates.push_back(static_cast<uint32_t>(batches_.size()));
  }
  if (index == UINT32_MAX) {
    index = static_cast<uint32_t>(batches_.size());
    batches_.push_back({meshFor(mesh), part, material, key, shadowed});
  }
  members_.push_back({index, &item, material});
}

// Sorts the members so that each batch occupies one unbroken run, writes their instance data and
// records every run's start and length. Members of batches 0, 1, 0 become 0, 0, 1: batch 0 starts
// at 0 with two instances, batch 1 at 2 with one.
void ForwardRenderer::fillInstances(GLuint buffer) {
  // Members were added near to far; keep that order within each batch.
  std::stable_sort(members_.begin(), members_.end(),
                   [](const Member& a, const Member& b) { return a.batch < b.batch; });
  instanceData_.resize(members_.size() * kInstanceFloats);
  for (size_t i = 0; i < members_.size(); ++i) {
    const Member& m = members_[i];
    float* out = instanceData_.data() + i * kInstanceFloats;
    std::memcpy(out, glm::value_ptr(m.item->world), 16 * sizeof(float));
    // The inverse transpose keeps normals perpendicular to their surface when the matrix stretches
    // unevenly.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(m.item->world)));
    std::memcpy(out + 16, glm::value_ptr(normal), 9 * sizeof(float));
    const glm::vec4 colour = m.material ? m.material->colour : glm::vec4(0.0f);
    std::memcpy(out + 25, glm::value_ptr(colour), 4 * sizeof(float));
    Batch& b = batches_[m.batch];
    // A count of zero marks the run's first member, so batches must be newly made for each fill.
    if (b.count == 0) b.first = static_cast<uint32_t>(i);
    ++b.count;
  }
  // Replacing the whole store lets the driver hand out fresh memory instead of waiting for draws
  // that still read the old data.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
               GL_STREAM_DRAW);
}

// The draw has no starting instance to pass, so the pointers are moved to the batch's first one.
// For first = 3 the base is 348 bytes and the colour begins at 448. It must follow the mesh's
// bind(), because the pointers are stored in the bound vertex array.
void ForwardRenderer::bindInstances(GLuint buffer, uint32_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const GLsizei stride = kInstanceFloats * sizeof(float);
  const size_t base = size_t(first) * size_t(stride);
  struct Attribute {
    GLuint location;
    GLint size;
    size_t offset;
  };
  // Location, number of floats, and offset in floats. A matrix attribute takes one location per
  // column, so the placement fills 4 to 7 and the normal matrix 8 to 10.
  static constexpr Attribute attributes[] = {{4, 4, 0},  {5, 4, 4},  {6, 4, 8},   {7, 4, 12},
                                             {8, 3, 16}, {9, 3, 19}, {10, 3, 22}, {11, 4, 25}};
  for (const auto& a : attributes) {
    glEnableVertexAttribArray(a.location);
    glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + a.offset * sizeof(float)));
    // A divisor of 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(a.location, 1);
  }
}

// Starts a frame and chooses where the 3D view goes: straight to the screen, or to a smaller
// target when scenePercent yields another size.
void ForwardRenderer::beginFrame(glm::ivec2 size, int scenePercent) {
  ++frame_;
  // At least one pixel each way, so a window of no size does not produce an empty target.
  screen_ = glm::max(size, glm::ivec2(1));
  stats_ = {};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen_.x, screen_.y);
  glDisable(GL_SCISSOR_TEST);
  scene_ = scaledSceneSize(screen_, scenePercent);
  // The target is bound only when the sizes differ. If binding fails, the frame falls back to
  // drawing at full size.
  sceneScaled_ = scene_ != screen_ && sceneTarget_.bind(scene_);
  // A smaller view is cleared instead of the screen: stretched, it covers every pixel.
  if (sceneScaled_) glViewport(0, 0, scene_.x, scene_.y);
  else scene_ = screen_;
  sceneOpen_ = true;
  // The clear waits for the first draw, so a camera that fills the whole view can do it with its
  // own colour and save one.
  clearPending_ = true;
}

// The smaller target is used until finishScene; later draws go to the screen. Called before
// drawing because the shadow pass leaves another framebuffer bound.
void ForwardRenderer::bindTarget() {
  if (sceneOpen_ && sceneScaled_) sceneTarget_.bind(scene_);
  else glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ForwardRenderer::clearIfPending() {
  if (!clearPending_) return;
  clearPending_ = false;
  bindTarget();
  // Scissor and write masks also limit glClear, so they are opened first; otherwise old pixels or
  // depths could survive.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Ends the 3D part and stretches a smaller view onto the screen. A second call in the same frame
// changes nothing, so endFrame can call it whether or not the caller did.
void ForwardRenderer::finishScene() {
  // Must come before sceneOpen_ is cleared, so that a frame with no 3D draws still clears the
  // target about to be shown.
  clearIfPending();
  // The 3D view shades while the interface is drawn.
  if (sceneOpen_ && handOff_.now()) ++stats_.handOffs;
  if (sceneOpen_ && sceneScaled_) sceneTarget_.showOn(screen_);
  sceneOpen_ = false;
}

void ForwardRenderer::endFrame() {
  finishScene();
  // A copy unused for 10 s at 60 fps belongs to something gone (or long hidden).
  constexpr uint64_t kKeepFrames = 600;
  auto sweep = [&](auto& map) {
    // lastFrame is never ahead of frame_, so the unsigned difference cannot wrap.
    std::erase_if(map, [&](const auto& entry) { return frame_ - entry.second.lastFrame > kKeepFrames; });
  };
  sweep(meshes_);
  sweep(textures_);
  sweep(atlases_);
}

// Fills the shadow map for one camera and sets the matrix, texel size and cover that its colour
// pass reads. The map is overwritten for the next camera. When shadows are off it returns with
// shadowReady_ false, and items are drawn unshadowed.
void ForwardRenderer::renderShadows(const RenderScene& scene, const CameraView& camera, float aspect,
                                    const Planes& view) {
  const Detail detail = detailFor(camera, camera.pixelViewport(scene_).w);
  const SceneLighting& light = scene.lighting;
  shadowReady_ = false;
  if (!light.shadows || light.shadowStrength <= 0.0f) return;
  const int size = std::clamp(light.shadowMapSize, 256, 4096);
  // Storage is allocated again only when the size setting changes; other frames reuse it.
  if (size != shadowSize_) {
    if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // 16 bits: a few millimetres over the light's depth range, and a software
    // rasteriser clears, writes and samples half the bytes of a 24-bit map.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    // With the comparison mode below, linear filtering blends the results of neighbouring depth
    // tests, which softens shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup then returns the outcome of comparing a reference depth with the stored one, not
    // the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // The framebuffer has depth alone, so drawing to and reading from colour are switched off.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadowSize_ = size;
  }

  // Cover the part of the view within shadowDistance with a sphere, so the map
  // does not change size as the camera turns; snap it to whole texels so
  // shadow edges stay still while the camera moves.
  const float nearZ = std::max(camera.nearPlane, 0.01f);
  // The upper limit is never below the lower one, as std::clamp requires, even if the camera's far
  // plane is closer than its near plane.
  const float farZ = std::clamp(light.shadowDistance, nearZ + 0.1f, std::max(camera.farPlane, nearZ + 0.1f));
  const float tanY = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
  const float tanX = tanY * aspect;
  // With k = tanX² + tanY², equal distance to both sets of corners puts the centre at mid + k *
  // (far² - near²) / (2 * (far - near)). For near 1, far 11 and k 0.5 that is 6 + 3 = 9; both
  // corners are then about 8.03 away and the radius rounds up to 9.
  const float mid = (nearZ + farZ) * 0.5f;
  const float farHalfDiag = farZ * std::sqrt(tanX * tanX + tanY * tanY);
  // Centre on the view axis at the point equidistant from the near and far corners.
  float centreZ = mid + (farHalfDiag * farHalfDiag - nearZ * nearZ * (tanX * tanX + tanY * tanY)) / (2.0f * (farZ - nearZ));
  // In wide views the equidistant point lies beyond the far end. Capping it there keeps the sphere
  // small, and the far corners are still the farthest points.
  centreZ = std::min(centreZ, farZ);
  // Rounding up to a whole number hides small float differences between frames, which would
  // otherwise change the texel size and make edges shimmer.
  const float radius = std::ceil(std::sqrt(std::pow(farZ - centreZ, 2.0f) + farHalfDiag * farHalfDiag));
  const glm::vec3 centre = camera.position + camera.forward() * centreZ;

  const glm::vec3 dir = glm::normalize(glm::length(light.sunDirection) > 1e-6f ? light.sunDirection
                                                                               : glm::vec3(0, -1, 0));
  // lookAt needs an up vector that is not parallel to the view. Within about 8 degrees of
  // vertical, z replaces y.
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const float back = radius + 80.0f;  // room for tall casters outside the view
  glm::mat4 lightView = glm::lookAt(centre - dir * back, centre, up);
  // Depth runs from the light's eye to the sphere's far side. A radius of 60 puts the eye 140 back
  // and makes the range 200, with the sphere between 80 and 200.
  const glm::mat4 lightProj = glm::ortho(-radius, radius, -radius, radius, 0.0f, back + radius);
  glm::mat4 lightViewProj = lightProj * lightView;
  // The world origin in texels. If it lands at 100.3 on a 2048 map, the snap is -0.3 texels, or
  // -0.00029 in clip units. Fixing one point to the grid fixes them all, since the projection has
  // no perspective.
  glm::vec4 origin = lightViewProj * glm::vec4(0, 0, 0, 1) * (float(size) * 0.5f);
  glm::vec4 snap = glm::round(origin) - origin;
  snap *= 2.0f / float(size);
  glm::mat4 snapped = lightProj;
  // Added to the projection's translation column, which shifts clip positions directly because w
  // is 1.
  snapped[3][0] += snap.x;
  snapped[3][1] += snap.y;
  lightViewProj = snapped * lightView;
  // Maps clip coordinates from -1..1 to the 0..1 of texture coordinates and stored depth.
  const glm::mat4 bias(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1.0f);
  shadowMatrix_ = bias * lightViewProj;
  shadowTexelWorld_ = 2.0f * radius / float(size);
  // drawCamera tests items against these planes later, so anything outside the map skips the
  // lookup.
  shadowCover_ = frustumPlanes(lightViewProj);
  const Planes& planes = shadowCover_;
  // A shadow goes no farther than the map's depth; a seen point's lookup reaches
  // its neighbouring texels and is moved off its surface by the normal offset.
  const float reach = back + radius;
  const float reachMargin = 4.0f * shadowTexelWorld_;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, size, size);
  glDisable(GL_SCISSOR_TEST);
  // The depth clear has no effect while depth writes are masked off, so this comes first.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths away from the light, more on slopes, so that lit surfaces do not
  // shadow themselves.
  glPolygonOffset(1.5f, 3.0f);
  depth_.use();
  glUniformMatrix4fv(depthMvp_, 1, GL_FALSE, glm::value_ptr(lightViewProj));
  batches_.clear();
  members_.clear();
  batchLookup_.clear();
  for (const auto& item : scene.items) {
    // Layers select one bit of the mask, so layer 3 tests the value 8. Masking with 31 keeps the
    // shift within 32 bits.
    if (!item.mesh || !item.castShadows || !(camera.layerMask & (1u << (item.layer & 31)))) continue;
    if (item.mesh->data().indices.empty()) continue;
    const Sphere s = worldSphere(item);
    // Two tests: the caster must lie in the map's volume, and its shadow must be able to reach
    // something seen. The second uses a sphere widened by reachMargin, for lookups slightly off
    // the surface.
    if (!sphereVisible(planes, s.centre, s.radius)) continue;
    if (!shadowReaches(view, {s.centre, s.radius + reachMargin}, dir, reach)) continue;
    const Mesh& mesh = *meshAtDetail(item, s, detail);
    const auto parts = mesh.data().partsOrWhole();
    for (size_t i = 0; i < parts.size(); ++i) {
      const Material& m = materialOf(item, i);
      // Transparent materials cast nothing. The unused shadowed flag is passed as false, and the
      // last argument selects the looser matching for shadows.
      if (m.castShadows && !m.transparent()) addToBatch(item, mesh, i, parts[i], &m, true, false, true);
    }
  }
  fillInstances(shadowInstanceVbo_);
  // The light's view mirrors the camera's handedness, so faces towards the sun
  // wind counter-clockwise here. Only they cast: half the triangles to fill.
  glFrontFace(GL_CCW);
  // Winding and culling are left like this; drawCamera sets its own before drawing.
  glCullFace(GL_BACK);
  for (const Batch& b : batches_) {
    if (b.material->doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    b.gpu->bind();
    bindInstances(shadowInstanceVbo_, b.first);
    b.gpu->drawPart(b.part, static_cast<int>(b.count));
    ++stats_.drawCalls;
    stats_.shadowTriangles += static_cast<int>(b.part.indexCount / 3 * b.count);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  // This binds the screen, not the scaled scene target, so drawCamera calls bindTarget afterwards.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadowReady_ = true;
}

// Draws one camera's view into its rectangle of the current target. Several cameras may be drawn
// in a frame; each gets its own shadow map contents, batches and clear.
void ForwardRenderer::drawCamera(const RenderScene& scene, const CameraView& camera) {
  const glm::ivec4 vp = camera.pixelViewport(scene_);
  const float aspect = float(vp.z) / float(vp.w);
  const SceneLighting& light = scene.lighting;
  const glm::mat4 view = camera.viewMatrix();
  const glm::mat4 proj = camera.projectionMatrix(aspect);
  const glm::mat4 viewProj = proj * view;
  const Planes planes = frustumPlanes(viewProj);
  // Runs before the target is bound, because it changes framebuffer, viewport and depth state.
  renderShadows(scene, camera, aspect, planes);

  const Detail detail = detailFor(camera, vp.w);

  const bool wholeView = vp == glm::ivec4(0, 0, scene_.x, scene_.y);
  // This camera clears the entire target itself below, so the frame's pending clear would be
  // wasted work. A partial view still needs it for the pixels around it.
  if (wholeView && (camera.clear == CameraClear::Sky || camera.clear == CameraClear::SolidColour))
    clearPending_ = false;
  clearIfPending();
  bindTarget();
  // The viewport counts from the top and GL from the bottom: in a target 1080 high, a view at y 0
  // with height 540 starts at 540.
  const int glY = scene_.y - vp.y - vp.w;
  glViewport(vp.x, glY, vp.z, vp.w);
  // glClear ignores the viewport, so the scissor is what confines the clear to this camera's
  // rectangle.
  glScissor(vp.x, glY, vp.z, vp.w);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  switch (camera.clear) {
    case CameraClear::Sky: {  // the sky pass paints every uncovered pixel above its rim
      const glm::vec3 below = skyBelowRim(light);
      glClearColor(below.r, below.g, below.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClear::SolidColour:
      glClearColor(camera.background.r, camera.background.g, camera.background.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    // Keeps the colours already there, so this camera's items appear in front of an earlier view.
    case CameraClear::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::Nothing:
      break;
  }

  opaque_.clear();
  transparent_.clear();
  for (const auto& item : scene.items) {
    if (!item.mesh || item.mesh->data().indices.empty()) continue;
    if (!(camera.layerMask & (1u << (item.layer & 31)))) continue;
    const Sphere s = worldSphere(item);
    if (!sphereVisible(planes, s.centre, s.radius)) {
      ++stats_.culled;
      continue;
    }
    const float distance = glm::length(s.centre - camera.position);
    bool anyTransparent = false, anyOpaque = false;
    // Counts extra materials as well as parts, and at least one, so a mesh without parts is still
    // classified.
    const size_t drawCount = std::max({item.mesh->data().parts.size(), item.materials.size(), size_t(1)});
    // The conditional picks which flag to set. An item with both kinds of material goes into both
    // lists, and each list later draws just its own kind.
    for (size_t i = 0; i < drawCount; ++i) (materialOf(item, i).transparent() ? anyTransparent : anyOpaque) = true;
    const Mesh* mesh = meshAtDetail(item, s, detail);
    const bool shadowed = shadowReady_ && sphereVisible(shadowCover_, s.centre, s.radius);
    if (anyOpaque) opaque_.push_back({&item, distance, mesh, shadowed});
    if (anyTransparent) transparent_.push_back({&item, distance, mesh, shadowed});
  }
  // Near to far lets the depth test skip hidden pixels; transparent ones far to near.
  std::sort(opaque_.begin(), opaque_.end(), [](const Visible& a, const Visible& b) { return a.distance < b.distance; });
  // Ordering goes by the centre of each item's sphere, not by triangle.
  std::sort(transparent_.begin(), transparent_.end(),
            [](const Visible& a, const Visible& b) { return a.distance > b.distance; });

  // Makes every lit program resend its camera and light uniforms on its next use.
  ++cameraSerial_;
  // The shadow pass has put another program in use, so the remembered one no longer matches GL's
  // state.
  currentLit_ = nullptr;
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  batches_.clear();
  members_.clear();
  batchLookup_.clear();
  // Materials beyond the mesh's parts draw its last part again, over the earlier ones.
  auto eachDraw = [](const Visible& v, auto add) {
    const DrawItem& item = *v.item;
    const auto parts = v.mesh->data().partsOrWhole();
    // With two parts and three materials there are three draws, using parts 0, 1 and 1.
    const size_t draws = std::max(parts.size(), item.materials.size());
    for (size_t k = 0; k < draws; ++k) {
      const size_t part = std::min(k, parts.size() - 1);
      add(part, parts[part], materialOf(item, k));
    }
  };
  for (const auto& v : opaque_)
    eachDraw(v, [&](size_t part, const MeshPart& range, const Material& m) {
      if (!m.transparent()) addToBatch(*v.item, *v.mesh, part, range, &m, true, v.shadowed);
    });
  // Marks the boundary in the shared list: opaque batches come before it and transparent ones
  // after, so a single instance upload serves both.
  const size_t opaqueBatches = batches_.size();
  // Transparent draws are not shared, since merging would pull distant items together and break
  // the far-to-near order.
  for (const auto& v : transparent_)
    eachDraw(v, [&](size_t part, const MeshPart& range, const Material& m) {
      if (m.transparent()) addToBatch(*v.item, *v.mesh, part, range, &m, false, v.shadowed);
    });
  fillInstances(instanceVbo_);
  auto drawBatches = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      const Batch& b = batches_[i];
      useMaterial(*b.material, b.shadowed, scene, camera, viewProj);
      b.gpu->bind();
      bindInstances(instanceVbo_, b.first);
      b.gpu->drawPart(b.part, static_cast<int>(b.count));
      ++stats_.drawCalls;
      const int triangles = static_cast<int>(b.part.indexCount / 3 * b.count);
      stats_.triangles += triangles;
      if (handOff_.drawn(triangles)) ++stats_.handOffs;
    }
  };
  glDepthMask(GL_TRUE);
  drawBatches(0, opaqueBatches);

  // After the opaque items, so the depth test skips covered pixels; before the transparent ones,
  // so they blend over the sky.
  if (camera.clear == CameraClear::Sky) drawSky(light, camera, viewProj);

  // Transparent surfaces are still hidden by opaque ones but do not write depth, so they cannot
  // cut holes in those drawn after them.
  glDepthMask(GL_FALSE);
  drawBatches(opaqueBatches, batches_.size());
  drawParticles(scene, camera, viewProj);

  // Depth writes and the scissor are restored because later clears and draws depend on them.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void ForwardRenderer::drawSky(const SceneLighting& light, const CameraView& camera, const glm::mat4& viewProj) {
  const glm::vec3 toSun = -glm::normalize(glm::length(light.sunDirection) > 1e-6f ? light.sunDirection
                                                                                   : glm::vec3(0, -1, 0));
  // Anywhere between the clip planes will do; the shader pins it to the back.
  const float radius = (std::max(camera.nearPlane, 1e-3f) + std::max(camera.farPlane, camera.nearPlane * 2.0f)) * 0.5f;
  glDisable(GL_BLEND);
  // The eye is inside the dome and sees the back of its facets.
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  sky_.use();
  glUniformMatrix4fv(sky_u_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(sky_u_.cameraPos, 1, glm::value_ptr(camera.position));
  glUniform1f(sky_u_.radius, radius);
  glUniform3fv(sky_u_.zenith, 1, glm::value_ptr(light.skyZenith));
  glUniform3fv(sky_u_.horizon, 1, glm::value_ptr(light.skyHorizon));
  glUniform3fv(sky_u_.ground, 1, glm::value_ptr(light.skyGround));
  glUniform3fv(sky_u_.toSun, 1, glm::value_ptr(toSun));
  glUniform3fv(sky_u_.sunColour, 1, glm::value_ptr(light.sunColour));
  glUniform1f(sky_u_.sunGlow, light.sunDisc ? 1.0f : 0.0f);
  skyDome_->bind();
  // The dome is drawn without bindInstances, so the per-instance locations are turned off rather
  // than left to read instance data.
  for (GLuint location = 4; location <= 11; ++location) glDisableVertexAttribArray(location);
  skyDome_->drawPart({0, skyDomeIndices_});
  ++stats_.drawCalls;
  // With the sun behind the camera its quad could not be seen, so the program switch and draw are
  // skipped.
  if (light.sunDisc && glm::dot(toSun, camera.forward()) > 0.0f) {
    sun_.use();
    const glm::vec3 right = camera.rotation * glm::vec3(1, 0, 0), up = camera.rotation * glm::vec3(0, 1, 0);
    glUniformMatrix4fv(sun_u_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(sun_u_.cameraPos, 1, glm::value_ptr(camera.position));
    glUniform3fv(sun_u_.toSun, 1, glm::value_ptr(toSun));
    glUniform3fv(sun_u_.right, 1, glm::value_ptr(right));
    glUniform3fv(sun_u_.up, 1, glm::value_ptr(up));
    glUniform1f(sun_u_.radius, radius);
    glUniform3fv(sun_u_.sunColour, 1, glm::value_ptr(light.sunColour));
    glEnable(GL_BLEND);  // added to the sky: the quad's corners add nothing
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    glBindVertexArray(emptyVao_);
    // Four vertices without attributes make the quad.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisable(GL_BLEND);
    ++stats_.drawCalls;
  }
  // The sky programs replaced the lit one, so the next useMaterial has to bind its program again.
  currentLit_ = nullptr;
}

// Gathers all visible systems into one vertex upload, then draws each with its own blend mode.
// Depth test stays on with writes off, so solid objects hide particles but particles do not hide
// each other.
void ForwardRenderer::drawParticles(const RenderScene& scene, const CameraView& camera, const glm::mat4& viewProj) {
  // A system's slice of the shared buffers. first and count are in particles: four vertices and
  // six indices each.
  struct Run {
    const ParticleItem* item;
    float distance;
    size_t first = 0, count = 0;
  };
  std::vector<Run> runs;
  size_t total = 0;
  for (const auto& p : scene.particles) {
    if (!p.system || p.system->particleCount() == 0) continue;
    if (!(camera.layerMask & (1u << (p.layer & 31)))) continue;
    runs.push_back({&p, glm::length(glm::vec3(p.emitter[3]) - camera.position)});
    total += p.system->particleCount();
  }
  if (runs.empty()) return;
  // Whole systems are ordered by the distance of their emitters; particles of overlapping systems
  // are not interleaved.
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.distance > b.distance; });

  std::vector<ParticleVertex> vertices;
  vertices.reserve(total * 4);
  const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (auto& run : runs) {
    const ParticleSystem& system = *run.item->system;
    const bool world = system.settings().worldSpace;
    run.first = vertices.size() / 4;
    // Within one system draw far particles first so alpha blending layers right.
    std::vector<std::pair<float, const Particle*>> order;
    order.reserve(system.particleCount());
    for (const auto& particle : system.particles()) {
      // World-space particles are already placed; others follow their emitter's matrix. Depth is
      // measured along the view direction, not as distance from the eye.
      const glm::vec3 pos = world ? particle.position : glm::vec3(run.item->emitter * glm::vec4(particle.position, 1));
      order.push_back({glm::dot(pos - camera.position, camera.forward()), &particle});
    }
    // Additive light sums to the same result in any order, so the sort is saved there.
    if (system.settings().blend == Blend::Alpha)
      std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, particle] : order) {
      const glm::vec3 pos =
          world ? particle->position : glm::vec3(run.item->emitter * glm::vec4(particle->position, 1));
      const glm::u8vec4 colour = toColourBytes(system.colourOf(*particle));
      const float size = system.sizeOf(*particle);
      for (const auto& c : corners) {
        ParticleVertex v{};
        std::memcpy(v.position, &pos, sizeof(v.position));
        v.corner[0] = c.x;
        v.corner[1] = c.y;
        std::memcpy(v.colour, &colour, 4);
        v.size = size;
        vertices.push_back(v);
      }
    }
    run.count = system.particleCount();
    stats_.particles += static_cast<int>(run.count);
  }

  // Bound before the index upload below, which goes to whichever vertex array is current.
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ParticleVertex)), vertices.data(),
               GL_STREAM_DRAW);
  // The index pattern is the same for every particle, so it is rebuilt only to grow, and at least
  // doubled: from a capacity of 100, a need of 130 gives 200.
  if (total > particleIndexCapacity_) {
    particleIndexCapacity_ = std::max(total, particleIndexCapacity_ * 2);
    std::vector<uint32_t> indices;
    indices.reserve(particleIndexCapacity_ * 6);
    for (uint32_t i = 0; i < particleIndexCapacity_; ++i) {
      const uint32_t b = i * 4;
      // Two triangles over the quad's corners. Particle 2 starts at vertex 8 and gives 8, 9, 10
      // and 8, 10, 11.
      indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
  }

  particle_.use();
  const SceneLighting& light = scene.lighting;
  const glm::vec3 right = camera.rotation * glm::vec3(1, 0, 0), up = camera.rotation * glm::vec3(0, 1, 0);
  const float fogRange = std::max(light.fogEnd - light.fogStart, 1e-3f);
  glUniformMatrix4fv(particle_u_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(particle_u_.right, 1, glm::value_ptr(right));
  glUniform3fv(particle_u_.up, 1, glm::value_ptr(up));
  glUniform3fv(particle_u_.cameraPos, 1, glm::value_ptr(camera.position));
  glUniform3f(particle_u_.fog, light.fogStart, 1.0f / fogRange, light.fog ? 1.0f : 0.0f);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  for (const auto& run : runs) {
    // Particles are never drawn opaque here; that setting is treated as alpha blending.
    const Blend blend = run.item->system->settings().blend == Blend::Opaque ? Blend::Alpha
                                                                            : run.item->system->settings().blend;
    glUniform1f(particle_u_.additive, blend == Blend::Additive ? 1.0f : 0.0f);
    if (blend == Blend::Additive) {
      glEnable(GL_BLEND);
      // Differs from setBlend's additive mode in not weighting the source by alpha.
      glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    } else {
      setBlend(Blend::Alpha);
    }
    // The offset is in bytes: a run starting at particle 10 begins at 10 * 6 * 4 = 240.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(run.first * 6 * sizeof(uint32_t)));
    ++stats_.drawCalls;
  }
  glDepthMask(GL_TRUE);
}

// Swapping bottom and top puts the origin in the top left with y down, so pixel corner (0, 0) maps
// to (-1, 1). It uses the full screen size, not that of a scaled scene.
glm::mat4 ForwardRenderer::screenTransform() const {
  return glm::ortho(0.0f, float(screen_.x), float(screen_.y), 0.0f, -1.0f, 1.0f);
}

// Draws 2D commands in order, either over the screen or placed in the 3D view, depending on the
// transform and on whether the scene is still open. A viewport without area means the whole
// target.
void ForwardRenderer::drawBatch(const Batch2D& batch, const glm::mat4& transform, bool depthTest,
                                glm::ivec4 viewport) {
  if (batch.empty()) return;
  clearIfPending();
  bindTarget();
  const glm::ivec2 target = targetSize();
  if (viewport.z <= 0 || viewport.w <= 0) viewport = {0, 0, target.x, target.y};
  const glm::ivec4 area(viewport.x, target.y - viewport.y - viewport.w, viewport.z, viewport.w);  // GL counts from the bottom
  glViewport(area.x, area.y, area.z, area.w);
  glBindVertexArray(batchVao_);
  glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(Vertex2D)),
               batch.vertices().data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices().size() * sizeof(uint32_t)),
               batch.indices().data(), GL_STREAM_DRAW);
  std::array<bool, kFlatShadingCount> placed{};  // programs given this batch's transform
  glDisable(GL_CULL_FACE);
  if (depthTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  // 2D content never writes depth, so overlapping shapes layer in command order even when tested
  // against the scene.
  glDepthMask(GL_FALSE);
  setBlend(Blend::Alpha);
  glActiveTexture(GL_TEXTURE0);
  for (const auto& command : batch.commands()) {
    if (command.indexCount == 0) continue;
    GLuint texture = whiteTexture_;
    // A font takes precedence over an image.
    if (command.font) texture = atlasFor(*command.font);
    else if (command.image) texture = textureFor(*command.image);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (command.clipped) {
      // The clip rectangle's screen bounds (exact for screen overlays).
      glm::vec2 lo(1e9f), hi(-1e9f);
      for (glm::vec2 corner : {command.clip.min(), command.clip.min() + command.clip.size(),
                               glm::vec2(command.clip.x, command.clip.y + command.clip.height),
                               glm::vec2(command.clip.x + command.clip.width, command.clip.y)}) {
        const glm::vec4 clip = transform * glm::vec4(corner, 0, 1);
        // Divides by w so that clipping also works under a perspective transform; the lower limit
        // avoids dividing by zero.
        const glm::vec2 ndc = glm::vec2(clip) / std::max(clip.w, 1e-6f);
        // Maps -1..1 onto the viewport: in an area 800 wide starting at 0, -0.5 becomes 200.
        const glm::vec2 px(float(area.x) + (ndc.x * 0.5f + 0.5f) * float(area.z),
                           float(area.y) + (ndc.y * 0.5f + 0.5f) * float(area.w));
        lo = glm::min(lo, px);
        hi = glm::max(hi, px);
      }
      glEnable(GL_SCISSOR_TEST);
      // Rounded outwards so partly covered pixels stay. From 10.4 to 20.6 the box starts at 10 and
      // is 11 wide. Sizes are held at zero or more because GL rejects negative ones.
      glScissor(static_cast<GLint>(std::floor(lo.x)), static_cast<GLint>(std::floor(lo.y)),
                std::max(0, static_cast<GLsizei>(std::ceil(hi.x - std::floor(lo.x)))),
                std::max(0, static_cast<GLsizei>(std::ceil(hi.y - std::floor(lo.y)))));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    flatRuns_.clear();
    // A command may mix shading kinds; it is split into runs that each use one program.
    splitByShading(batch, command, flatRuns_);
    for (const FlatRun& run : flatRuns_) {
      const auto k = static_cast<size_t>(run.shading);
      flat2d_[k].program.use();
      // Each program keeps its own uniforms, so the transform is sent once per program within this
      // batch.
      if (!placed[k]) {
        placed[k] = true;
        glUniformMatrix4fv(flat2d_[k].transform, 1, GL_FALSE, glm::value_ptr(transform));
        glUniform1i(flat2d_[k].texture, 0);
      }
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(run.firstIndex) * sizeof(uint32_t)));
      ++stats_.drawCalls;
    }
  }
  // A scissor left on would cut off later draws and clears.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

// Reads the screen's framebuffer, so a scaled 3D view is in the picture only once finishScene has
// stretched it there.
Image ForwardRenderer::readPixels() const {
  Image image(screen_.x, screen_.y);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<uint8_t> rows(size_t(screen_.x) * size_t(screen_.y) * 4);
  glReadPixels(0, 0, screen_.x, screen_.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  const size_t stride = size_t(screen_.x) * 4;
  auto& out = image.bytes();
  // GL returns the bottom row first, so rows are copied in reverse: with three rows, row 0 comes
  // from row 2.
  for (int y = 0; y < screen_.y; ++y)
    std::memcpy(out.data() + size_t(y) * stride, rows.data() + size_t(screen_.y - 1 - y) * stride, stride);
  // Blending can leave any alpha in the framebuffer; the picture is made fully opaque.
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
  return image;
}

}  // namespace outrider
