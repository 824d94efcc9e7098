/*
 * Shows the player's settings as text and changes them step by step. The StoreService holds the
 * values; the panel keeps just the version it last showed. A button's operation goes through
 * change(), which edits a copy, stores it if it differs and redraws, while onFrame picks up
 * changes made elsewhere. The panel is copied from a template when opened and destroyed when
 * closed, and GoBack closes whatever lies on top first.
 */
#include "frontend/SettingsPanel.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "frontend/Consent.h"
#include "frontend/ControlsLayoutEditor.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Text.h"

namespace outrider {

namespace {
const ComponentRegistration<SettingsPanel> settingsPanelRegistration("SettingsPanel", [](ComponentDefinition<SettingsPanel>& d) {
  d.field("musicValue", &SettingsPanel::musicValue);
  d.field("effectsValue", &SettingsPanel::effectsValue);
  d.field("renderScaleValue", &SettingsPanel::renderScaleValue);
  d.field("paletteValue", &SettingsPanel::paletteValue);
  d.field("frameCounterValue", &SettingsPanel::frameCounterValue);
  d.field("controlsLayout", &SettingsPanel::controlsLayout);
  d.field("privacyPanel", &SettingsPanel::privacyPanel);
  d.operation("ChangeMusicVolume", &SettingsPanel::ChangeMusicVolume);
  d.operation("ChangeEffectsVolume", &SettingsPanel::ChangeEffectsVolume);
  d.operation("ChangeRenderScale", &SettingsPanel::ChangeRenderScale);
  d.operation("TogglePalette", &SettingsPanel::TogglePalette);
  d.operation("ToggleFrameCounter", &SettingsPanel::ToggleFrameCounter);
  d.operation("OpenControlsLayout", &SettingsPanel::OpenControlsLayout);
  d.operation("OpenPrivacySettings", &SettingsPanel::OpenPrivacySettings);
  d.operation("Close", &SettingsPanel::Close);
  d.operation("GoBack", &SettingsPanel::GoBack);
});

// A label not set in the scene data is skipped, so a panel may leave some out.
void write(const Ref<Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}

std::string percent(int value) { return std::to_string(value) + " %"; }
std::string onOff(bool on) { return on ? "ON" : "OFF"; }
}  // namespace

SettingsPanel* SettingsPanel::find(Runtime& runtime) {
  // A panel closed earlier in the frame may still be in the list; it is passed over, so open()
  // makes a new one instead of returning one about to go.
  for (const auto& object : runtime.allObjects())
    if (!object->isDestroyed() && object->name() == kTemplate)
      if (SettingsPanel* panel = object->find<SettingsPanel>()) return panel;
  return nullptr;
}

SettingsPanel* SettingsPanel::open(Runtime& runtime) {
  // Keeps a second press from stacking another panel on the first.
  if (SettingsPanel* shown = find(runtime)) return shown;
  SceneObject* made = runtime.copyTemplate(kTemplate, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  return made ? made->find<SettingsPanel>() : nullptr;
}

void SettingsPanel::onFrame() {
  // Comparing versions spares rebuilding the texts on frames where nothing changed.
  if (runtime().service<StoreService>().settingsVersion() != shownVersion_) show();
}

void SettingsPanel::show() {
  StoreService& store = runtime().service<StoreService>();
  // Noted with the values it belongs to; if it were left out, onFrame would redraw again and
  // again.
  shownVersion_ = store.settingsVersion();
  const PlayerSettings& settings = store.settings();
  write(musicValue, percent(settings.musicVolume));
  write(effectsValue, percent(settings.effectsVolume));
  write(renderScaleValue, percent(settings.renderScale));
  write(paletteValue, onOff(settings.palette == Palette::ColourSafe));
  write(frameCounterValue, onOff(settings.frameCounter));
}

// Applies one edit to a copy of the settings, so the store sees a finished set of values and the
// comparison below has the old ones to hold it against.
template <typename Change>
void SettingsPanel::change(Change&& change) {
  StoreService& store = runtime().service<StoreService>();
  PlayerSettings changed = store.settings();
  change(changed);
  // A step that the limits swallow, such as volume up at 100, leaves the copy equal and nothing is
  // stored.
  if (changed != store.settings()) store.changeSettings(changed);
  show();  // at once, not a frame late
}

void SettingsPanel::ChangeMusicVolume(int step) {
  // The step may be negative. At 95 a step of 10 gives 105 and stops at 100; at 5 a step of -10
  // stops at 0.
  change([step](PlayerSettings& s) { s.musicVolume = std::clamp(s.musicVolume + step, 0, 100); });
}

void SettingsPanel::ChangeEffectsVolume(int step) {
  change([step](PlayerSettings& s) { s.effectsVolume = std::clamp(s.effectsVolume + step, 0, 100); });
}

void SettingsPanel::ChangeRenderScale(int step) {
  change([step](PlayerSettings& s) {
    // The lower limit is a constant of PlayerSettings, not 0 as for the volumes.
    s.renderScale = std::clamp(s.renderScale + step, PlayerSettings::kMinRenderScale, PlayerSettings::kMaxRenderScale);
  });
}

void SettingsPanel::TogglePalette() {
  change([](PlayerSettings& s) {
    s.palette = s.palette == Palette::ColourSafe ? Palette::Standard : Palette::ColourSafe;
  });
}

void SettingsPanel::ToggleFrameCounter() {
  change([](PlayerSettings& s) { s.frameCounter = !s.frameCounter; });
}

void SettingsPanel::OpenControlsLayout() {
  if (!controlsLayout) return;
  if (ControlsLayoutEditor* editor = controlsLayout->findBelow<ControlsLayoutEditor>(true)) editor->Open();
}

void SettingsPanel::OpenPrivacySettings() {
  if (privacyPanel) Consent::askAgain(*privacyPanel);
}

// Destroys the whole object, not just its display; the next open() starts from a new copy.
void SettingsPanel::Close() { runtime().destroy(object()); }

void SettingsPanel::GoBack() {
  // The order follows what lies on top. While the consent pop-up is up, going back does nothing,
  // so it has to be left by its own buttons.
  if (privacyPanel && privacyPanel->isInPlay()) return;
  if (controlsLayout && controlsLayout->isInPlay()) {
    // Closes the layout editor alone; the return below keeps the settings panel open beneath it.
    if (ControlsLayoutEditor* editor = controlsLayout->find<ControlsLayoutEditor>()) editor->Close();
    return;
  }
  Close();
}

}  // namespace outrider
