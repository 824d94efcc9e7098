#pragma once
// A screenshot of the game read back, to check what the player actually sees.
// (The image reader itself is built once, in LoadingOverlayTest.cpp.)

#include <stb/stb_image.h>

#include <string>
#include <vector>

namespace outrider::e2e {

struct Frame {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  explicit Frame(const std::string& path) {
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
    if (!data) return;
    rgb.assign(data, data + static_cast<size_t>(width) * height * 3);
    stbi_image_free(data);
  }
  // Mean brightness (0-255) of a box given as fractions of the frame.
  double brightness(double x0, double y0, double x1, double y1) const {
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
      for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        sum += (p[0] + p[1] + p[2]) / 3.0;
        ++n;
      }
    return n ? sum / n : 0;
  }
};

}  // namespace outrider::e2e
