/*
 * Makes Recorder known to the runtime by name: the static registration runs at program start and
 * lists the fields that data may set and the operations callable by name. Only capacity carries a
 * range, and held and frames stay out, so tests read them directly.
 */
#include "TestComponents.h"

namespace outrider::testing {
namespace {
const ComponentRegistration<Recorder> registration("Recorder", [](ComponentDefinition<Recorder>& d) {
  d.field("label", &Recorder::label);
  d.field("count", &Recorder::count);
  d.field("speed", &Recorder::speed);
  d.field("target", &Recorder::target);
  d.field("partner", &Recorder::partner);
  d.field("spawnOnCreate", &Recorder::spawnOnCreate);
  d.field("watched", &Recorder::watched);
  d.field("pace", &Recorder::pace);
  d.field("capacity", &Recorder::capacity, 0, 100);
  d.field("scheduleOnFirstFrame", &Recorder::scheduleOnFirstFrame);
  d.operation("Ping", &Recorder::Ping);
  d.operation("Add", &Recorder::Add);
  d.operation("Hold", &Recorder::Hold);
});
}  // namespace
}  // namespace outrider::testing
