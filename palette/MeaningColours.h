#pragma once
// The one table of meaning -> colour, per palette. The colour-safe palette
// keeps to blue, orange, yellow and white with differing lightness, so no two
// meanings seen together rest on red against green (see ColourVision.h for the
// check).

#include <glm/glm.hpp>

#include "palette/Meaning.h"
#include "platform/store/PlayerSettings.h"

namespace outrider {

class Runtime;

// sRGB, 0..1; whoever paints keeps its own alpha.
glm::vec3 meaningColour(Meaning meaning, Palette palette);
// In the palette the player chose.
glm::vec3 meaningColour(Runtime& runtime, Meaning meaning);
glm::vec4 meaningColour(Runtime& runtime, Meaning meaning, float alpha);

}  // namespace outrider
