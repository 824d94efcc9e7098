/*
 * Registers CallRecorder under that name, with its three operations, while the program's static
 * objects are being initialised.
 */
#include "AnimationFixture.h"

namespace outrider::testing {
namespace {
const ComponentRegistration<CallRecorder> registration("CallRecorder", [](ComponentDefinition<CallRecorder>& d) {
  d.operation("Ping", &CallRecorder::Ping);
  d.operation("Note", &CallRecorder::Note);
  d.operation("Say", &CallRecorder::Say);
});
}  // namespace
}  // namespace outrider::testing
