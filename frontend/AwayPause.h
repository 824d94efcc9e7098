#pragma once
// What the game does when the player leaves it (another window takes the
// focus, the window is minimised, the phone sends the game to the background):
// sound fades out at once and a ride stops where it is. A mission level opens its
// own pause panel; any other ride freezes under the "ResumePanel" template.
// Coming back resumes nothing by itself: the player presses resume (or the
// back key, which the panel answers while it is up). Menus only
// hold their sound, and get it back when the player returns.

#include "platform/core/Ref.h"
#include "platform/core/RuntimeService.h"

namespace outrider {

class SceneObject;

class AwayPause : public RuntimeService {
 public:
  static constexpr const char* kPanelTemplate = "ResumePanel";
  static constexpr const char* kLevelPausePanel = "PauseMenu";  // the mission levels' own panel

  explicit AwayPause(Runtime& runtime) : RuntimeService(runtime, ServiceSlot::Other) {}

  // A ride frozen under the resume panel.
  bool frozen() const { return static_cast<bool>(panel_); }
  // The resume panel's button: time, sound and the bike's engine carry on.
  void resume();

  void onFrameStart() override;
  void onSceneUnload() override;

 private:
  void wentAway();
  bool levelPausedItself();
  void freeze(SceneObject& player);

  Ref<SceneObject> panel_;
  float timeScaleBefore_ = 1.0f;
  bool menuSoundHeld_ = false;
};

}  // namespace outrider
