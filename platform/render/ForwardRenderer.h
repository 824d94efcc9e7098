#pragma once
// Draws a RenderScene through cameras into the current GL framebuffer: a shadow
// pass from the sun, opaque meshes, the sky, transparent meshes, particles, and
// 2D batches (screen overlays and world canvases). Needs a current GL context.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Batch2D.h"
#include "platform/render/CameraView.h"
#include "platform/render/FlatShading.h"
#include "platform/render/GlResources.h"
#include "platform/render/RenderScene.h"
#include "platform/render/SceneTarget.h"
#include "platform/render/WorkHandOff.h"

namespace outrider {

struct FrameStats {
  int drawCalls = 0;
  int triangles = 0;        // drawn by the cameras
  int shadowTriangles = 0;  // drawn into the sun's shadow map
  int culled = 0;
  int particles = 0;
  int handOffs = 0;  // times drawn work went to the rasteriser before the frame's end
};

class ForwardRenderer {
 public:
  // Null with a reason when the shaders do not build (no usable GL).
  static std::unique_ptr<ForwardRenderer> create(std::string* error = nullptr);
  ~ForwardRenderer();

  // Starts a frame on a screen of `size` pixels; clears it to black. The 3D
  // view is drawn at `scenePercent` of the screen's pixels along each side (a
  // target of its own below 100) until finishScene().
  void beginFrame(glm::ivec2 size, int scenePercent = 100);
  // Draws the scene as `camera` sees it, into the camera's part of the view.
  void drawCamera(const RenderScene& scene, const CameraView& camera);
  // The 3D view is done: a smaller one is stretched over the screen, and what
  // is drawn from now on goes to the screen at its own resolution.
  void finishScene();
  // Pixels of what is drawn into now: the 3D view until finishScene(), then the screen.
  glm::ivec2 targetSize() const { return sceneOpen_ ? scene_ : screen_; }
  // Draws a 2D batch: `transform` maps batch units to clip space. Screen
  // overlays use screenTransform(); world canvases viewProjection * placement.
  // `viewport` (x, y from the top, width, height in pixels) limits it to a
  // camera's part of the screen; empty means the whole screen.
  void drawBatch(const Batch2D& batch, const glm::mat4& transform, bool depthTest = false,
                 glm::ivec4 viewport = glm::ivec4(0));
  glm::mat4 screenTransform() const;  // pixels, top-left origin, y down
  // Frees GL copies of meshes and images that have not been drawn for a while.
  void endFrame();

  // The frame drawn so far, top row first, alpha 255.
  Image readPixels() const;
  const FrameStats& stats() const { return stats_; }
  // Triangles drawn between hand-offs to the rasteriser (0: only at the frame's
  // end); set from the driver when the renderer is made.
  void handOffEvery(int triangles) { handOff_.setEvery(triangles); }
  int handOffTriangles() const { return handOff_.every(); }
  glm::ivec2 screenSize() const { return screen_; }

 private:
  ForwardRenderer() = default;
  bool build(std::string* error);
  GpuMesh* meshFor(const Mesh& mesh);
  GLuint textureFor(const Image& image);
  GLuint atlasFor(const Font& font);
  // `view`: the camera's clip planes; casters whose shadows cannot reach into it are left out.
  void renderShadows(const RenderScene& scene, const CameraView& camera, float aspect,
                     const std::array<glm::vec4, 6>& view);
  void drawParticles(const RenderScene& scene, const CameraView& camera, const glm::mat4& viewProj);
  struct LitProgram;
  LitProgram& litProgram(int features);
  void useMaterial(const Material& material, bool shadowed, const RenderScene& scene, const CameraView& camera,
                   const glm::mat4& viewProj);

  struct CachedMesh {
    std::unique_ptr<GpuMesh> gpu;
    uint32_t version = 0;
    uint64_t lastFrame = 0;
  };
  struct CachedTexture {
    std::unique_ptr<GpuTexture> gpu;
    uint32_t version = 0;
    uint64_t lastFrame = 0;
  };

  ShaderProgram depth_, sky_, sun_, particle_;
  struct LitUniforms {
    GLint viewProj, emission, uvTransform, texture, toSun, sunColour, ambientSky,
        ambientGround, shadowMatrix, normalOffset, shadowMap, shadowStrength, cameraPos, fog, fogColour;
  };
  struct LitProgram {
    ShaderProgram program;
    LitUniforms u{};
    bool built = false;
    uint64_t cameraSerial = 0;  // the camera whose uniforms it holds
  };
  enum LitFeature { kTexture = 1, kLit = 2, kShadows = 4, kFog = 8, kDoubleSided = 16 };
  std::unique_ptr<LitProgram> litPrograms_[32];
  LitProgram* currentLit_ = nullptr;
  uint64_t cameraSerial_ = 0;
  std::string buildError_;
  GLint depthMvp_ = -1;
  struct SkyUniforms {
    GLint viewProj, cameraPos, radius, zenith, horizon, ground, toSun, sunColour, sunGlow;
  } sky_u_{};
  struct SunUniforms {
    GLint viewProj, cameraPos, toSun, right, up, radius, sunColour;
  } sun_u_{};
  std::unique_ptr<GpuMesh> skyDome_;
  uint32_t skyDomeIndices_ = 0;
  void drawSky(const SceneLighting& light, const CameraView& camera, const glm::mat4& viewProj);
  struct ParticleUniforms {
    GLint viewProj, right, up, cameraPos, fog, additive;
  } particle_u_{};
  struct FlatProgram {
    ShaderProgram program;
    GLint transform = -1, texture = -1;
  };
  std::array<FlatProgram, kFlatShadingCount> flat2d_;
  std::vector<FlatRun> flatRuns_;

  GLuint emptyVao_ = 0;
  GLuint whiteTexture_ = 0;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowSize_ = 0;
  glm::mat4 shadowMatrix_{1.0f};
  float shadowTexelWorld_ = 0.0f;
  bool shadowReady_ = false;
  // The clip planes of the shadow map's cover: what lies wholly outside gets
  // no shadow lookup (it would find none), the dearest per-pixel work there is.
  std::array<glm::vec4, 6> shadowCover_{};

  GLuint particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0;
  size_t particleIndexCapacity_ = 0;
  GLuint batchVao_ = 0, batchVbo_ = 0, batchIbo_ = 0;

  std::unordered_map<uint64_t, CachedMesh> meshes_;
  std::unordered_map<uint64_t, CachedTexture> textures_;
  std::unordered_map<uint64_t, CachedTexture> atlases_;
  uint64_t frame_ = 0;
  glm::ivec2 screen_{1, 1};
  glm::ivec2 scene_{1, 1};
  SceneTarget sceneTarget_;
  bool sceneScaled_ = false;  // the 3D view goes to sceneTarget_, not the screen
  bool sceneOpen_ = false;
  // The frame's clear is put off until something draws: a camera over the
  // whole view that clears or paints every pixel makes it unneeded.
  bool clearPending_ = false;
  void bindTarget();
  void clearIfPending();
  FrameStats stats_;
  WorkHandOff handOff_;
  // Draws of one mesh part with one look, instanced; colours and placements
  // per instance. Scratch lists are kept between frames to avoid reallocating.
  struct Visible {
    const DrawItem* item;
    float distance;
    const Mesh* mesh;  // the item's mesh or its coarse one
    bool shadowed;     // within the shadow map's cover
  };
  struct Batch {
    GpuMesh* gpu;
    MeshPart part;
    const Material* material;
    uint64_t key;
    bool shadowed;
    uint32_t first = 0, count = 0;
  };
  struct Member {
    uint32_t batch;
    const DrawItem* item;
    const Material* material;
  };
  // share: join a batch of the same mesh part and look (in the shadow pass only
  // two-sidedness matters) instead of starting one.
  void addToBatch(const DrawItem& item, const Mesh& mesh, size_t partIndex, const MeshPart& part,
                  const Material* material, bool share, bool shadowed, bool shadowPass = false);
  void fillInstances(GLuint buffer);
  void bindInstances(GLuint buffer, uint32_t first);
  std::vector<Visible> opaque_, transparent_;
  std::vector<Batch> batches_;
  std::vector<Member> members_;
  std::unordered_map<uint64_t, std::vector<uint32_t>> batchLookup_;
  std::vector<float> instanceData_;
  GLuint instanceVbo_ = 0, shadowInstanceVbo_ = 0;
};

}  // namespace outrider
