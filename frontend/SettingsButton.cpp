#include "frontend/SettingsButton.h"

#include "frontend/SettingsPanel.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace outrider {

namespace {
const ComponentRegistration<SettingsButton> settingsButtonRegistration("SettingsButton", [](ComponentDefinition<SettingsButton>& d) {
  d.operation("OpenSettings", &SettingsButton::OpenSettings);
});
}  // namespace

// Through the named operation, so the event log shows the press as it does a bound click.
void SettingsButton::onCreate() {
  Button* button = object().find<Button>();
  if (button) clickHandle_ = button->addClickHandler([this] { callOperation("OpenSettings"); });
}

void SettingsButton::onDestroy() {
  if (Button* button = object().find<Button>(); button && clickHandle_) button->removeClickHandler(clickHandle_);
}

void SettingsButton::OpenSettings() { SettingsPanel::open(runtime()); }

}  // namespace outrider
