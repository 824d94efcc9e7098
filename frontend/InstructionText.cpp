/*
 * Hides its own object 3.5 seconds after the first frame.
 */
#include "frontend/InstructionText.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/SceneObject.h"

namespace outrider {

namespace {
const ComponentRegistration<InstructionText> instructionTextRegistration("InstructionText", [](auto& d) {
  // callLater() passes this same string, so the two must be renamed together.
  d.operation("Deactivate", &InstructionText::Deactivate);
});
}  // namespace

void InstructionText::onFirstFrame() { callLater("Deactivate", 3.5f); }

void InstructionText::Deactivate() { object().setShown(false); }

}  // namespace outrider
