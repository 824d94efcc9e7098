#pragma once
// The settings panel, put over whatever opened it (the main menu, a pause
// panel, the resume panel of a frozen ride) from the "SettingsPanel" template:
// music and effects volume, the colour-safe palette, render scale, the frame
// counter, the controls layout editor and the privacy choice. Every change is
// stored at once through the store service; those who apply a choice notice it
// there. It leaves the clock alone, so a paused ride stays paused; BACK (or the
// back key) closes it and shows what was under it.

#include "platform/core/Component.h"

namespace outrider {

class Text;

class SettingsPanel : public Component {
 public:
  static constexpr const char* kTemplate = "SettingsPanel";
  static constexpr int kVolumeStep = 10;       // percent per press
  static constexpr int kRenderScaleStep = 10;  // percent per press

  Ref<Text> musicValue;
  Ref<Text> effectsValue;
  Ref<Text> renderScaleValue;
  Ref<Text> paletteValue;
  Ref<Text> frameCounterValue;
  Ref<SceneObject> controlsLayout;  // the layout editor
  Ref<SceneObject> privacyPanel;    // the consent choice, asked again

  // The open panel, or a new one over the scene (nothing when the template has no panel).
  static SettingsPanel* open(Runtime& runtime);
  static SettingsPanel* find(Runtime& runtime);

  void onFrame() override;

  void ChangeMusicVolume(int step);
  void ChangeEffectsVolume(int step);
  void ChangeRenderScale(int step);
  void TogglePalette();
  void ToggleFrameCounter();
  void OpenControlsLayout();
  void OpenPrivacySettings();
  void Close();
  // The back key: the editor closes first; the privacy choice waits for an answer.
  void GoBack();

 private:
  template <typename Change>
  void change(Change&& change);
  void show();
  int shownVersion_ = -1;
};

}  // namespace outrider
