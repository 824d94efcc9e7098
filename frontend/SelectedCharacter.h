#pragma once
// The rider chosen on the character screen, carried to the levels for the
// whole run of the program. Not saved: every start begins with rider 1.

namespace outrider {

struct SelectedCharacter {
  static int characterID;
};

}  // namespace outrider
