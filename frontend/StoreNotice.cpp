/*
 * Asks the store service for a pending notice at the first frame, shows the panel if there is one,
 * and queues Dismiss to hide it again.
 */
#include "frontend/StoreNotice.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/store/StoreService.h"

namespace outrider {

namespace {
const ComponentRegistration<StoreNotice> storeNoticeRegistration("StoreNotice", [](ComponentDefinition<StoreNotice>& d) {
  d.field("panel", &StoreNotice::panel);
  d.operation("Dismiss", &StoreNotice::Dismiss);
});
}  // namespace

void StoreNotice::onFirstFrame() {
  // The panel is tested first, so without one the notice is not taken.
  if (!panel || !runtime().service<StoreService>().takeUnkeptNotice()) return;
  panel->setShown(true);
  runtime().events().log("store.notice");
  callLater("Dismiss", kShownSeconds);
}

void StoreNotice::Dismiss() {
  if (panel) panel->setShown(false);
}

}  // namespace outrider
