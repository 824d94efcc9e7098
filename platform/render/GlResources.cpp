/*
 * Turns mesh data, images and shader source into GL objects, each owned by a C++ object that
 * deletes it on destruction, so a GL context must be current from construction to destruction. A
 * mesh records its vertex layout once when constructed; upload() then refills the same two buffers
 * and sets the counts that drawPart() checks its range against. drawPart() binds nothing, so the
 * caller must have bound the mesh's vertex array first. Texture uploads leave their texture bound
 * on the active unit.
 */
#include "platform/render/GlResources.h"

#include <cstddef>
#include <cstring>
#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace outrider {

namespace {

struct PackedVertex {
  float position[3];
  float normal[3];
  uint8_t colour[4];
  float uv[2];
};
// 12 + 12 + 4 + 8 bytes with no padding. upload() compares vertices by their raw bytes, and
// padding could make equal corners look different.
static_assert(sizeof(PackedVertex) == 36);

// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut to 255.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

GpuMesh::GpuMesh() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The vertex array stores this binding, so it must be made while vao_ is bound. The
  // GL_ARRAY_BUFFER binding is not stored; each glVertexAttribPointer call captures it instead.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
  glEnableVertexAttribArray(2);
  // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(PackedVertex, colour)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::upload(const MeshData& data) {
  const size_t n = data.positions.size();
  std::vector<PackedVertex> vertices(n);
  std::vector<glm::vec3> computed;
  const std::vector<glm::vec3>* normals = &data.normals;
  // A normal count that does not match the positions means none of the given normals are used.
  // They are computed on a copy because `data` is const.
  if (data.normals.size() != n) {
    MeshData copy;
    copy.positions = data.positions;
    copy.indices = data.indices;
    copy.computeNormals();
    computed = std::move(copy.normals);
    normals = &computed;
  }
  for (size_t i = 0; i < n; ++i) {
    auto& v = vertices[i];
    std::memcpy(v.position, &data.positions[i], sizeof(v.position));
    std::memcpy(v.normal, &(*normals)[i], sizeof(v.normal));
    const glm::vec4 c = i < data.colours.size() ? data.colours[i] : glm::vec4(1.0f);
    for (int k = 0; k < 4; ++k) v.colour[k] = toByte(c[k]);
    const glm::vec2 uv = i < data.uvs.size() ? data.uvs[i] : glm::vec2(0.0f);
    v.uv[0] = uv.x;
    v.uv[1] = uv.y;
  }
  // Corners alike in every byte are kept once: the rasteriser shades a vertex
  // once per draw however many triangles name it, and a flat face built of two
  // triangles shares two of its corners.
  std::vector<uint32_t> kept(n);
  std::vector<PackedVertex> unique;
  unique.reserve(n);
  // The keys point into `vertices`, which keeps its size from here on; `unique` grows, so it is
  // not the one viewed.
  std::unordered_map<std::string_view, uint32_t> seen;
  seen.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const std::string_view bytes(reinterpret_cast<const char*>(&vertices[i]), sizeof(PackedVertex));
    const auto [at, added] = seen.try_emplace(bytes, static_cast<uint32_t>(unique.size()));
    if (added) unique.push_back(vertices[i]);
    // Maps an old corner to its kept one: corners A B C A C D leave A B C D in `unique` and 0 1 2
    // 0 2 3 here.
    kept[i] = at->second;
  }
  // Indices past the vertex arrays would read outside the buffer: drop those triangles.
  std::vector<uint32_t> indices;
  indices.reserve(data.indices.size());
  // One or two indices left over at the end make no triangle and are skipped: with 8 indices the
  // loop stops after i = 3.
  for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
    if (data.indices[i] < n && data.indices[i + 1] < n && data.indices[i + 2] < n)
      indices.insert(indices.end(), {kept[data.indices[i]], kept[data.indices[i + 1]], kept[data.indices[i + 2]]});
    else
      indices.insert(indices.end(), {0, 0, 0});  // degenerate, keeps the parts' ranges
  }
  // With another vertex array still bound, the index buffer binding below would replace that
  // array's own.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unique.size() * sizeof(PackedVertex)), unique.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  indexCount_ = static_cast<uint32_t>(indices.size());
  vertexCount_ = static_cast<uint32_t>(unique.size());
}

void GpuMesh::drawPart(const MeshPart& part, int instances) const {
  if (part.firstIndex >= indexCount_ || instances <= 0) return;
  // Cuts a part that runs past the end: first 90, count 30 of 99 indices draws 9. The check above
  // keeps the subtraction from wrapping below zero.
  const uint32_t count = std::min(part.indexCount, indexCount_ - part.firstIndex);
  if (count == 0 || vertexCount_ == 0) return;
  // The offset is in bytes, not indices: firstIndex 6 becomes 24.
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(static_cast<uintptr_t>(part.firstIndex) * sizeof(uint32_t)),
                          instances);
}

GpuTexture::GpuTexture() { glGenTextures(1, &id_); }

GpuTexture::~GpuTexture() { glDeleteTextures(1, &id_); }

void GpuTexture::upload(const Image& image) {
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.bytes().data());
  // The minifying filter below reads the smaller levels, so they are rebuilt from each new image.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void GpuTexture::uploadSingleChannel(int width, int height, const uint8_t* bytes) {
  glBindTexture(GL_TEXTURE_2D, id_);
  // Rows are tightly packed single bytes. Under GL's default alignment of 4, a row 5 wide would be
  // read as 8 bytes and the image would skew.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, bytes);
  // No mipmaps are made here, and GL's default minifying filter needs them: without this the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

ShaderProgram::~ShaderProgram() {
  if (id_) glDeleteProgram(id_);
}

namespace {

// Returns 0 on failure, with the shader already deleted and the log, cut to fit the buffer, in
// `error` unless that is null.
GLuint compile(GLenum kind, const char* source, std::string* error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    if (error) *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

bool ShaderProgram::build(const char* vertexSource, const char* fragmentSource, std::string* error) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return false;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof(log), nullptr, log);
    if (error) *error = std::string("shader link: ") + log;
    glDeleteProgram(id_);
    // Zero keeps the destructor from deleting the program a second time.
    id_ = 0;
    return false;
  }
  return true;
}

}  // namespace outrider
