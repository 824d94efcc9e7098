/*
 * Passes the button's press on to the AwayPause service, which does the resuming; the panel keeps
 * no state of its own.
 */
#include "frontend/ResumePanel.h"

#include "frontend/AwayPause.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<ResumePanel> resumePanelRegistration("ResumePanel", [](ComponentDefinition<ResumePanel>& d) {
  d.operation("Resume", &ResumePanel::Resume);
});
}  // namespace

void ResumePanel::Resume() { runtime().service<AwayPause>().resume(); }

}  // namespace outrider
