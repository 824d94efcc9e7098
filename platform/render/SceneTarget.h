#pragma once
// Where the 3D view is drawn when it is rendered at fewer pixels than the
// screen: a colour and depth target of its own, stretched over the screen
// afterwards, so the interface drawn on top keeps the screen's full sharpness.
// Needs a current GL context.

#include <string>

#include <glm/vec2.hpp>

#include "platform/render/Gl.h"
#include "platform/render/GlResources.h"

namespace outrider {

class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // Binds the target at this size (made or remade when the size changes).
  // False when the driver cannot make it; the caller draws to the screen then.
  bool bind(glm::ivec2 size);
  glm::ivec2 size() const { return size_; }
  // Stretches its colour over the screen's framebuffer (filtered), which stays bound.
  void showOn(glm::ivec2 screen);

 private:
  void release();
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0, emptyVao_ = 0;
  ShaderProgram stretch_;
  GLint sceneUniform_ = -1;
  glm::ivec2 size_{0, 0};
  bool complete_ = false;
};

// The 3D view's size in pixels at `percent` of the screen's pixels along each side.
glm::ivec2 scaledSceneSize(glm::ivec2 screen, int percent);

}  // namespace outrider
