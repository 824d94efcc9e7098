#pragma once
// The controls layout editor: the HUD's driving and shoot buttons (as
// LayoutTarget copies below it) on a plain background. It opens on the stored
// layout, or on the default when there is none or it cannot be used; every
// change is stored at once, RESET stores the default again.

#include <vector>

#include "frontend/ControlsLayout.h"
#include "platform/core/Component.h"
#include "platform/render/Batch2D.h"

namespace outrider {

class LayoutTarget;

class ControlsLayoutEditor : public Component {
 public:
  // Shows the editor on the stored layout.
  void Open();
  // Back to whatever opened it.
  void Close();
  // Stores where the buttons are now.
  void Keep();
  // Puts the default layout back and stores it.
  void Reset();

  // Moves `target` as near `wanted` as the other buttons and the screen allow.
  void hold(LayoutTarget& target, const Rect2D& wanted);
  ControlsLayout current() const;

 private:
  std::vector<LayoutTarget*> targets() const;
  void show(const ControlsLayout& layout);
  ControlsLayout defaults_;
};

}  // namespace outrider
