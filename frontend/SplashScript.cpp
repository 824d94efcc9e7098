/*
 * Waits through a delayed call queued at the first frame, which then requests MainMenu.
 */
#include "frontend/SplashScript.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<SplashScript> splashScriptRegistration("SplashScript", [](ComponentDefinition<SplashScript>& d) {
  // The delayed call names this operation by string, so the two must match.
  d.operation("LoadGame", &SplashScript::LoadGame);
});
}  // namespace

void SplashScript::onFirstFrame() { callLater("LoadGame", kShowSeconds); }

void SplashScript::LoadGame() { runtime().requestSceneLoad("MainMenu"); }

}  // namespace outrider
