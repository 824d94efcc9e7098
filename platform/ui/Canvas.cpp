/*
 * Registers the canvas fields for scene data and makes sure the interface service exists once a
 * canvas does.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiService.h"

namespace outrider {

namespace {
const ComponentRegistration<Canvas> canvasRegistration("Canvas", [](ComponentDefinition<Canvas>& d) {
  d.field("mode", &Canvas::mode);
  d.field("sortOrder", &Canvas::sortOrder);
  d.field("worldSize", &Canvas::worldSize);
});
}  // namespace

// Asking for the service is enough, since it starts on first use.
void Canvas::onCreate() { runtime().service<UiService>(); }

}  // namespace outrider
