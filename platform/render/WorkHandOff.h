#pragma once
// When the GL driver hands drawn work to its rasteriser. A software rasteriser
// bins every draw on the calling thread and shades nothing until the work is
// handed over (a flush); it then shades on its own threads while the next draws
// are binned. Handed over every few thousand triangles, shading and binning
// overlap instead of following each other. A graphics chip, a phone's tiling
// one above all, is best given the frame whole, so there it is never handed over early.

#include <string_view>

namespace outrider {

class WorkHandOff {
 public:
  // About a quarter of a ride's drawn triangles: earlier hand-offs start the
  // shading sooner, but each one costs the rasteriser a pass over its tiles.
  static constexpr int kSoftwareTriangles = 2500;

  // The driver's renderer name (GL_RENDERER) says whether it rasterises in software.
  static bool isSoftware(std::string_view rendererName);

  // 0 never hands over early.
  void setEvery(int triangles);
  int every() const { return every_; }
  // Counts triangles just drawn and hands the work over once enough have gathered.
  // True when it did.
  bool drawn(int triangles);
  // Hands over whatever has gathered since the last hand-off; true when anything had.
  bool now();

 private:
  int every_ = 0;
  int gathered_ = 0;
};

}  // namespace outrider
