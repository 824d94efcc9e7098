/*
 * Stores RGBA8 pixels in one tightly packed array, writes them out as PNG and generates the tiling
 * patterns. The generators create an Image and colour it through setPixel, which shares its bounds
 * rule and index formula with pixel. Each Image takes an id from one process-wide counter, and
 * caches tell pictures apart by it.
 */
#include "platform/render/Image.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <stb_image_write.h>

namespace outrider {

// Atomic, so images made on different threads get different ids. Counting starts at 1.
uint64_t Image::nextId() {
  static std::atomic<uint64_t> counter{1};
  return counter++;
}

// Negative sides become 0. The array is sized from the clamped members, which works because width_
// and height_ are declared before bytes_.
Image::Image(int width, int height, glm::u8vec4 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), bytes_(size_t(width_) * size_t(height_) * 4) {
  for (size_t i = 0; i < bytes_.size(); i += 4) {
    bytes_[i] = fill.r;
    bytes_[i + 1] = fill.g;
    bytes_[i + 2] = fill.b;
    bytes_[i + 3] = fill.a;
  }
}

// Outside the picture the result is transparent black, not an edge pixel.
glm::u8vec4 Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const size_t i = (size_t(y) * size_t(width_) + size_t(x)) * 4;
  return {bytes_[i], bytes_[i + 1], bytes_[i + 2], bytes_[i + 3]};
}

// Writes outside are dropped. The version is left alone, so call touch() once after a batch of
// changes to a picture already in use.
void Image::setPixel(int x, int y, glm::u8vec4 colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const size_t i = (size_t(y) * size_t(width_) + size_t(x)) * 4;
  bytes_[i] = colour.r;
  bytes_[i + 1] = colour.g;
  bytes_[i + 2] = colour.b;
  bytes_[i + 3] = colour.a;
}

bool Image::savePng(const std::string& path, std::string* error) const {
  if (empty()) {
    if (error) *error = "no picture to save";
    return false;
  }
  // Encoded in memory and written here, so a full disk or a failed close is seen.
  std::string png;
  auto append = [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); };
  if (!stbi_write_png_to_func(append, &png, width_, height_, 4, bytes_.data(), width_ * 4)) {
    if (error) *error = "cannot encode the picture";
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool written = file && std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // Buffered bytes may reach the disk only at the close, so its result counts as part of the
  // write.
  if (file && std::fclose(file) != 0) written = false;
  if (!written && error) *error = "cannot write " + path + ": " + std::strerror(errno);
  return written;
}

namespace images {

Image checker(int size, int cells, glm::u8vec4 a, glm::u8vec4 b) {
  Image image(size, size);
  // Whole pixels, at least 1: 256 with 4 cells gives 64, while 3 cells gives 85 and leaves one
  // pixel over for a fourth.
  const int cell = std::max(1, size / std::max(cells, 1));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) image.setPixel(x, y, ((x / cell + y / cell) & 1) ? b : a);
  return image;
}

Image stripes(int size, int bands, glm::u8vec4 a, glm::u8vec4 b) {
  Image image(size, size);
  // Each band is a pair of stripes, hence the doubling: 4 bands in 256 pixels give stripes 32
  // wide.
  const int band = std::max(1, size / std::max(bands * 2, 1));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) image.setPixel(x, y, ((x / band) & 1) ? b : a);
  return image;
}

Image chevrons(int size, glm::u8vec4 background, glm::u8vec4 mark) {
  Image image(size, size, background);
  const float s = static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Texture rows run with v, so "points along +v" is a "v" shape in the picture.
      const float u = (static_cast<float>(x) + 0.5f) / s, v = 1.0f - (static_cast<float>(y) + 0.5f) / s;
      // The mark starts lowest in the middle and rises to the sides: v from 0.30 to 0.52 at u =
      // 0.5, and from 0.62 to 0.84 near its outer ends.
      const float tip = 0.3f + std::abs(u - 0.5f) * 0.8f;
      const float d = v - tip;
      if (d > 0.0f && d < 0.22f && std::abs(u - 0.5f) < 0.4f) image.setPixel(x, y, mark);
    }
  }
  return image;
}

}  // namespace images

}  // namespace outrider
