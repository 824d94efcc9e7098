/*
 * Holds the one event list that probes append to and tests read back, and registers the probe's
 * four operations by name when the program starts.
 */
#include "UiFixture.h"

#include "platform/core/ComponentDefinition.h"

namespace outrider::testing {

std::vector<std::string>& journal() {
  static std::vector<std::string> lines;
  return lines;
}

namespace {
const ComponentRegistration<PointerProbe> registration("PointerProbe", [](ComponentDefinition<PointerProbe>& d) {
  d.operation("Clicked", &PointerProbe::Clicked);
  d.operation("Took", &PointerProbe::Took);
  d.operation("TookObject", &PointerProbe::TookObject);
  d.operation("TookValue", &PointerProbe::TookValue);
});
}  // namespace

}  // namespace outrider::testing
