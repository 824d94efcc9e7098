#include "frontend/SelectedCharacter.h"

namespace outrider {

// Rider 1 until a choice is made, so the pop-up after a level shows its second model.
int SelectedCharacter::characterID = 1;

}  // namespace outrider
