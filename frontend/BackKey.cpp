#include "frontend/BackKey.h"

#include "frontend/SettingsPanel.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputService.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiService.h"

namespace outrider {

namespace {
const ComponentRegistration<BackKey> backKeyRegistration("BackKey", [](ComponentDefinition<BackKey>& d) {
  d.field("buttons", &BackKey::buttons);
  d.field("waitFor", &BackKey::waitFor);
  d.operation("GoBack", &BackKey::GoBack);
});
}  // namespace

void BackKey::onFrame() {
  if (runtime().service<InputService>().takeKeyPress(Key::Escape)) GoBack();
}

bool BackKey::GoBack() {
  // The settings panel is over everything the list names.
  if (SettingsPanel* settings = SettingsPanel::find(runtime())) {
    settings->GoBack();
    return true;
  }
  for (const Ref<SceneObject>& panel : waitFor)
    if (panel && panel->isInPlay()) return false;
  for (const Ref<Button>& button : buttons) {
    if (!button || !button->isLive() || !button->interactable || !uncovered(*button)) continue;
    button->Click();
    return true;
  }
  return false;
}

// A button under an overlay (the loading screen over a ride) is out of a
// finger's reach, and so out of the back key's.
bool BackKey::uncovered(const Button& button) {
  UiService& ui = runtime().service<UiService>();
  const std::optional<Rect2D> rect = ui.screenRectOf(button.object());
  return !rect || ui.controlAt(rect->centre()) == &button.object();
}

}  // namespace outrider
