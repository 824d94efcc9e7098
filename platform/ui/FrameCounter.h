#pragma once
// The frames-per-second readout a player can turn on in the settings
// (PlayerSettings::frameCounter): small text in the top-left corner of every
// scene, in the strip above the corner buttons, drawn over everything else
// and never in the way of a pointer. Counts the frames actually drawn, over
// half-second windows of real time.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/RuntimeService.h"
#include "platform/render/Batch2D.h"
#include "platform/render/RenderOverlay.h"

namespace outrider {

class StoreService;

class FrameCounter : public RuntimeService, public RenderOverlay {
 public:
  explicit FrameCounter(Runtime& runtime);

  // Where the readout goes on a screen of this many pixels.
  static Rect2D area(glm::vec2 screenSize);
  // Frames per second as last shown (0 before the first drawn frame).
  int framesPerSecond() const { return shownRate_; }

  void drawOnScreen(Renderer& renderer) override;
  int overlayOrder() const override { return 1 << 21; }  // over adverts too: it reports, it covers nothing

 private:
  void count(float realSeconds);
  StoreService& store_;
  int settingsVersion_ = -1;
  bool on_ = false;
  int frames_ = 0;
  float windowSeconds_ = 0.0f;
  int shownRate_ = 0;
  std::string text_;
  Batch2D batch_;
};

}  // namespace outrider
