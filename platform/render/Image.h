#pragma once
// An RGBA8 picture on the CPU: textures for materials, and frames read back for
// screenshots. Rows run top to bottom.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace outrider {

class Image {
 public:
  Image() = default;
  Image(int width, int height, glm::u8vec4 fill = {255, 255, 255, 255});
  // A copy is a new picture as far as caches are concerned.
  Image(const Image& other) : width_(other.width_), height_(other.height_), bytes_(other.bytes_) {}
  Image(Image&& other) noexcept
      : width_(other.width_), height_(other.height_), bytes_(std::move(other.bytes_)) {}
  Image& operator=(const Image& other) { return *this = Image(other); }
  Image& operator=(Image&& other) noexcept {
    width_ = other.width_;
    height_ = other.height_;
    bytes_ = std::move(other.bytes_);
    id_ = nextId();
    return *this;
  }

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t>& bytes() { return bytes_; }

  glm::u8vec4 pixel(int x, int y) const;
  void setPixel(int x, int y, glm::u8vec4 colour);

  // Written as PNG; false (with a reason) when the file cannot be written.
  bool savePng(const std::string& path, std::string* error = nullptr) const;

  // Unique per image, so caches keyed by it never mistake a new image for an old one.
  uint64_t id() const { return id_; }
  // Bumped by touch() after the pixels change, so GL copies are refreshed.
  uint32_t version() const { return version_; }
  void touch() { ++version_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> bytes_;
  uint64_t id_ = nextId();
  uint32_t version_ = 0;
  static uint64_t nextId();
};

// Small procedural textures (the game ships no image files).
namespace images {
Image checker(int size, int cells, glm::u8vec4 a, glm::u8vec4 b);
// Diagonal-free bands across u, `bands` per texture: scrolling surfaces read clearly.
Image stripes(int size, int bands, glm::u8vec4 a, glm::u8vec4 b);
// Chevrons pointing along +v, for conveyor-like surfaces.
Image chevrons(int size, glm::u8vec4 background, glm::u8vec4 mark);
}  // namespace images

}  // namespace outrider
