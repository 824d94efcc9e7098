#pragma once
// On the post-level camera: its game-over move ends with a clip event calling
// CameraAnimationFinished, which makes the rider on the platform cry.

#include "platform/core/Component.h"

namespace outrider {

class PostLevelPopUp;

class CameraPostLevel : public Component {
 public:
  void onFirstFrame() override;
  void CameraAnimationFinished();

  Ref<PostLevelPopUp> postLevelPopUp;  // found among its parents at the first frame
};

}  // namespace outrider
