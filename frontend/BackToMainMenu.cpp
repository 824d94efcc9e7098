/*
 * Makes LoadMainMenu callable by name, so that a button can ask for the scene; the scene name is
 * fixed in the code.
 */
#include "frontend/BackToMainMenu.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<BackToMainMenu> backToMainMenuRegistration("BackToMainMenu", [](ComponentDefinition<BackToMainMenu>& d) {
  d.operation("LoadMainMenu", &BackToMainMenu::LoadMainMenu);
});
}  // namespace

void BackToMainMenu::LoadMainMenu() { runtime().requestSceneLoad("GameMode"); }

}  // namespace outrider
