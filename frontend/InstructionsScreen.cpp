#include "frontend/InstructionsScreen.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<InstructionsScreen> instructionsScreenRegistration("InstructionsScreen", [](auto& d) {
  d.operation("StartButtonClicked", &InstructionsScreen::StartButtonClicked);
});

// The panel covers the driving and weapon buttons: were the level to run on,
// the enemies would walk up and shoot a bike that cannot fight back. The
// level's own pause (without its panel) stops the clock and holds every sound.
void holdLevel(Runtime& runtime, const char* operation) {
  if (SceneObject* level = runtime.findByTag("GameController")) level->notify(operation, Ref<SceneObject>());
}
}  // namespace

void InstructionsScreen::onFirstFrame() {
  holdingLevel_ = true;
  holdLevel(runtime(), "PauseGame");
}

void InstructionsScreen::StartButtonClicked() {
  object().setShown(false);
  runtime().destroy(object(), 1.0f);
  if (!holdingLevel_) return;
  holdingLevel_ = false;
  holdLevel(runtime(), "ResumeGame");
}

}  // namespace outrider
