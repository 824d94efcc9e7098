#pragma once
// Menus and panels without touching the screen: the d-pad, the left stick or
// the arrow keys (and W A S D) move a visible focus between the buttons a
// finger could press now, A or Enter presses the focused one. The focus shows
// only once the player navigates, so touch players never see it; it starts on
// the largest button (the screen's main choice). While a ride runs, the stick
// and the keys drive the bike: there only the d-pad and A work the focus, and
// only on panels over the ride (canvases from kPanelOrder up), never the HUD.

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/core/RuntimeService.h"

namespace outrider {

class Button;
class SceneObject;

class MenuFocus : public RuntimeService {
 public:
  static constexpr const char* kMarkName = "Focus";
  static constexpr float kStickFlick = 0.5f;  // share of the stick's travel that counts as one step
  static constexpr int kPanelOrder = 10;      // canvas sort order of the panels put over a ride

  explicit MenuFocus(Runtime& runtime) : RuntimeService(runtime, ServiceSlot::Other) {}

  Button* focused() const { return focused_.get(); }

  void onFrameStart() override;
  void onSceneUnload() override;

 private:
  struct Candidate {
    Button* button;
    glm::vec2 centre;  // screen pixels
    float area;
  };
  bool riding() const;
  std::optional<glm::vec2> step(bool riding);  // the direction asked for this frame (screen pixels, y down)
  std::vector<Candidate> candidates(bool riding) const;
  void move(const std::vector<Candidate>& all, glm::vec2 direction);
  void focus(Button* button);

  Ref<Button> focused_;
  Ref<SceneObject> mark_;
  glm::vec2 stickBefore_{0.0f};
};

}  // namespace outrider
