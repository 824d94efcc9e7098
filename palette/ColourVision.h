#pragma once
// How a colour looks to a player with one of the three common colour-vision
// deficiencies, and how far apart two colours look: for checking that the
// palette's meanings stay apart whoever plays.
//
// The simulation is the full-strength linear-RGB model of Machado, Oliveira
// and Fernandes (2009); the difference is CIEDE2000 on CIELAB under D65.

#include <glm/glm.hpp>

#include "platform/core/FieldCodec.h"

namespace outrider {

enum class ColourVision { Typical, Protanopia, Deuteranopia, Tritanopia };

template <>
struct EnumNames<ColourVision> {
  static constexpr std::pair<ColourVision, const char*> values[] = {{ColourVision::Typical, "typical"},
                                                                    {ColourVision::Protanopia, "protanopia"},
                                                                    {ColourVision::Deuteranopia, "deuteranopia"},
                                                                    {ColourVision::Tritanopia, "tritanopia"}};
};

// sRGB in 0..1, out 0..1.
glm::vec3 seenWith(ColourVision vision, glm::vec3 srgb);

glm::vec3 cieLab(glm::vec3 srgb);
// CIEDE2000 between two CIELAB colours: about 1 is the least difference one
// notices side by side; tens are told apart at a glance.
float colourDifference(glm::vec3 labA, glm::vec3 labB);
// Meanings seen together must stay at least this far apart for every vision:
// well past "noticed side by side", so a glance at a small screen in daylight
// tells them apart.
constexpr float kToldApartAtAGlance = 20.0f;

// The difference between two sRGB colours as a player with `vision` sees them.
float seenDifference(ColourVision vision, glm::vec3 srgbA, glm::vec3 srgbB);
// The same with lightness left out: what hue and saturation alone tell apart.
// The sun, shade and the ground behind a see-through marker move lightness
// from place to place, so two meanings told by colour must differ in this.
float seenHueDifference(ColourVision vision, glm::vec3 srgbA, glm::vec3 srgbB);

}  // namespace outrider
