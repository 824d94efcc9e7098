#include "frontend/InstructionsScreen.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<InstructionsScreen> registration("InstructionsScreen", [](auto& d) {
  d.operation("StartButtonClicked", &InstructionsScreen::StartButtonClicked);
});
}  // namespace

void InstructionsScreen::StartButtonClicked() {
  object().setShown(false);
  runtime().destroy(object(), 1.0f);
}

}  // namespace outrider
