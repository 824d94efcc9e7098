#include "frontend/AwayPause.h"

#include <glm/gtc/quaternion.hpp>

#include "frontend/SettingsPanel.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputService.h"

namespace outrider {

void AwayPause::onFrameStart() {
  InputService& input = runtime().service<InputService>();
  if (input.takeWentAway()) wentAway();
  if (input.takeCameBack() && menuSoundHeld_) {
    menuSoundHeld_ = false;
    runtime().service<AudioSystem>().releaseAll();
  }
  // The back key answers the panel on top: the settings panel opened from the
  // resume panel first, else it resumes, rather than leaving a frozen ride
  // through the HUD's buttons under the panel.
  if (frozen() && input.takeKeyPress(Key::Escape)) {
    if (SettingsPanel* settings = SettingsPanel::find(runtime()))
      settings->GoBack();
    else
      resume();
  }
}

void AwayPause::onSceneUnload() {
  // The next scene must not inherit the freeze.
  if (frozen()) runtime().setTimeScale(timeScaleBefore_);
  panel_ = {};
  menuSoundHeld_ = false;
}

void AwayPause::wentAway() {
  SceneObject* player = runtime().findByTag("Player");
  if (!player) {
    if (!menuSoundHeld_) runtime().service<AudioSystem>().holdAll();
    menuSoundHeld_ = true;
    return;
  }
  if (frozen() || runtime().time().timeScale == 0.0f) return;  // already stopped: a pause panel is up
  if (levelPausedItself()) return;
  freeze(*player);
}

// The mission levels' manager opens its pause panel, stops the clock and holds
// every sound, exactly as its menu button does.
bool AwayPause::levelPausedItself() {
  SceneObject* controller = runtime().findByTag("GameController");
  if (!controller) return false;
  for (const auto& object : runtime().allObjects()) {
    if (object->isDestroyed() || object->name() != kLevelPausePanel) continue;
    controller->notify("PauseGame", Ref<SceneObject>(object.get()));
    break;
  }
  return runtime().time().timeScale == 0.0f;
}

void AwayPause::freeze(SceneObject& player) {
  timeScaleBefore_ = runtime().time().timeScale;
  runtime().setTimeScale(0.0f);
  player.notify("DisableBikeAudio");
  runtime().service<AudioSystem>().holdAll();
  panel_ = runtime().copyTemplate(kPanelTemplate, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void AwayPause::resume() {
  if (!frozen()) return;
  runtime().destroy(*panel_);
  panel_ = {};
  runtime().setTimeScale(timeScaleBefore_);
  runtime().service<AudioSystem>().releaseAll();
  if (SceneObject* player = runtime().findByTag("Player")) player->notify("EnableBikeAudio");
}

}  // namespace outrider
