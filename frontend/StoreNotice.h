#pragma once
// A short line on the main menu when this device's store cannot keep
// progress: shown once per session, gone after a few seconds or on a tap.

#include "platform/core/Component.h"

namespace outrider {

class StoreNotice : public Component {
 public:
  static constexpr float kShownSeconds = 5.0f;

  Ref<SceneObject> panel;

  void onFirstFrame() override;

  void Dismiss();
};

}  // namespace outrider
