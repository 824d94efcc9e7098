#pragma once
// The menus' music on/off button. Makes sure one music object exists and
// survives scene loads, starts or stops its music, shows the on or off
// picture, and keeps the choice in the store and in musicEnabled, which the
// level managers and menus read before starting their own music.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TemplateRef.h"
#include "platform/ui/UiImage.h"

namespace outrider {

class MusicManager : public Component {
 public:
  Icon musicOnSprite = Icon::MusicOn;
  Icon musicOffSprite = Icon::MusicOff;
  TemplateRef musicTemplate;  // root tagged "Music", carrying the music's AudioSource
  Ref<UiImage> musicImage;    // the image on this button, found at the first frame
  Ref<SceneObject> musicObject;

  // The process-wide switch: on from start until a MusicManager reads the store.
  static bool musicEnabled;

  void onFirstFrame() override;

  // The button's click.
  void OnButtonClicked();
  void InitMusicButtonAndMusicState();
  void LoadMusic();

 private:
  void show(Icon picture);
};

}  // namespace outrider
