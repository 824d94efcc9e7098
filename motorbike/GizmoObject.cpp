/*
 * Registers the marker's colour and size as named fields, and gives the component no behaviour of
 * its own.
 */
#include "motorbike/GizmoObject.h"

#include "platform/core/ComponentDefinition.h"

namespace outrider {
namespace {
const ComponentRegistration<GizmoObject> gizmoObjectRegistration("GizmoObject", [](ComponentDefinition<GizmoObject>& d) {
  d.field("GColor", &GizmoObject::GColor);
  d.field("GSize", &GizmoObject::GSize);
});
}  // namespace
}  // namespace outrider
