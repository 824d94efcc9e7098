#pragma once
// GL copies of meshes, images and shader programs. Needs a current GL context.

#include <cstdint>
#include <string>

#include "platform/render/Gl.h"
#include "platform/render/Image.h"
#include "platform/render/MeshData.h"

namespace outrider {

// Interleaved vertices: position, normal, colour (bytes), texture coordinate.
class GpuMesh {
 public:
  GpuMesh();
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void upload(const MeshData& data);
  void bind() const { glBindVertexArray(vao_); }
  void drawPart(const MeshPart& part, int instances = 1) const;
  uint32_t indexCount() const { return indexCount_; }
  // Distinct corners kept (alike ones are stored once).
  uint32_t vertexCount() const { return vertexCount_; }

 private:
  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  uint32_t indexCount_ = 0;
  uint32_t vertexCount_ = 0;
};

class GpuTexture {
 public:
  GpuTexture();
  ~GpuTexture();
  GpuTexture(const GpuTexture&) = delete;
  GpuTexture& operator=(const GpuTexture&) = delete;

  // RGBA8, repeating, mipmapped (textures tile on large surfaces).
  void upload(const Image& image);
  // One channel (glyph distance fields), clamped, no mipmaps.
  void uploadSingleChannel(int width, int height, const uint8_t* bytes);
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
};

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // False with the compiler's log in `error`.
  bool build(const char* vertexSource, const char* fragmentSource, std::string* error);
  void use() const { glUseProgram(id_); }
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
};

}  // namespace outrider
