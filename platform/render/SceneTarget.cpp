/*
 * Gives the 3D view a colour texture and depth buffer of its own, then draws that texture across
 * the screen. bind makes or reuses the storage and leaves it bound for the scene's drawing. showOn
 * goes back to framebuffer 0 and samples the colour texture, so it belongs after a bind that
 * returned true. The sized objects are released and remade together, while the stretch program and
 * the empty vertex array carry over from one size to the next.
 */
#include "platform/render/SceneTarget.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/render/Shaders.h"

namespace outrider {

// Stays between one pixel and the screen's own size: 1280x720 at 67 percent is 857.6x482.4,
// rounded to 858x482.
glm::ivec2 scaledSceneSize(glm::ivec2 screen, int percent) {
  const float share = float(std::clamp(percent, 1, 100)) / 100.0f;
  return glm::max(glm::ivec2(glm::round(glm::vec2(screen) * share)), glm::ivec2(1));
}

SceneTarget::~SceneTarget() {
  release();
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

void SceneTarget::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteTextures(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = colour_ = depth_ = 0;
  size_ = {0, 0};
  complete_ = false;
}

bool SceneTarget::bind(glm::ivec2 size) {
  // The size is recorded even when the target turns out incomplete, so a repeated call with it
  // returns false without building again.
  if (size != size_) {
    release();
    size_ = size;
    if (!stretch_.id()) {
      std::string error;
      if (stretch_.build(shaders::kStretchVertex, shaders::kStretchFragment, &error))
        sceneUniform_ = stretch_.uniform("u_scene");
      glGenVertexArrays(1, &emptyVao_);
    }
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    complete_ = stretch_.id() && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, complete_ ? framebuffer_ : 0);
  return complete_;
}

void SceneTarget::showOn(glm::ivec2 screen) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  stretch_.use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glUniform1i(sceneUniform_, 0);
  glBindVertexArray(emptyVao_);
  // The vertex shader makes the corners (-1,-1), (3,-1) and (-1,3) from gl_VertexID; the part on
  // screen gets texture coordinates 0 to 1.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace outrider
