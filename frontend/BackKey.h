#pragma once
// The phone's back key (Escape on a keyboard) as a press on the screen's own
// buttons: the first of `buttons` that is on screen and can be pressed is
// clicked, so listing an open panel's close button before the screen's back
// button closes the panel first. One press does one thing; while an advert
// is up the advert takes it.

#include <vector>

#include "platform/core/Component.h"

namespace outrider {

class Button;

class BackKey : public Component {
 public:
  std::vector<Ref<Button>> buttons;      // in the order they are tried
  std::vector<Ref<SceneObject>> waitFor;  // panels that need an answer: while one is up, nothing

  void onFrame() override;
  // What a back press does; false when no listed button could take it.
  bool GoBack();

 private:
  bool uncovered(const Button& button);
};

}  // namespace outrider
