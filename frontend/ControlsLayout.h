#pragma once
// The player's own placing of the driving and shoot buttons, as the layout
// editor stores it in PlayerSettings::controlsLayout: every control's rectangle
// in 1280x720 reference pixels, keyed by the type of the HUD control it moves,
//   {"AccelerateButton": [1078, 488, 170, 200], "BrakeButton": [...], ...}
// A HUD anchors each control to the corner nearest it, so on a wider screen a
// button placed near a corner stays that far from it. A layout is used only when it names
// every control and fits: each at least kMinSide on a side, inside the
// reference screen below the HUD's top row, none overlapping another.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Batch2D.h"

namespace outrider {

class RectPlacement;

class ControlsLayout {
 public:
  static constexpr float kMinSide = 80.0f;
  static constexpr float kMaxSide = 400.0f;  // a thumb's reach; keeps room for the rest
  static constexpr float kScreenWidth = 1280.0f;
  static constexpr float kScreenHeight = 720.0f;
  static constexpr float kTopRow = 150.0f;  // the HUD's pause, counters and camera switch: kept clear
  static constexpr std::array<std::string_view, 9> kControls = {
      "LeftButton",  "RightButton", "AccelerateButton",   "BrakeButton", "HandBrakeButton",
      "NitroButton", "ShootButton", "ShootMissileButton", "Shoot3Button"};

  static bool isControl(std::string_view typeName);

  // The stored text as a layout; nothing, with the reason in `problem`, when it
  // is damaged or does not fit.
  static std::optional<ControlsLayout> read(std::string_view text, std::string& problem);
  std::string write() const;

  void set(std::string_view control, const Rect2D& rect) { rects_[std::string(control)] = rect; }
  const Rect2D* find(std::string_view control) const;
  const std::map<std::string, Rect2D, std::less<>>& rects() const { return rects_; }

  // Why this layout cannot be used ("" when it can).
  std::string problem() const;
  // Whether `control` may take `rect` with every other control where it is.
  bool allows(std::string_view control, const Rect2D& rect) const;
  // Where a drag towards `wanted` puts `control`: there when it may take that
  // place, else held at the first limit on the way from where it is now.
  Rect2D held(std::string_view control, const Rect2D& wanted) const;

  // A control's rectangle on the reference screen, and the placement that puts
  // it at a rectangle there (its anchor and pivot kept).
  static Rect2D referenceRect(const RectPlacement& placement);
  static void placeAt(RectPlacement& placement, const Rect2D& rect);
  // The same, anchored to the screen's corner nearest the rectangle: on a
  // wider or taller screen the control keeps its distance to that corner, and
  // controls that do not overlap at 1280x720 only move apart.
  static void anchorAt(RectPlacement& placement, const Rect2D& rect);

 private:
  std::string sizeProblem(std::string_view control, const Rect2D& rect) const;
  std::map<std::string, Rect2D, std::less<>> rects_;
};

}  // namespace outrider
