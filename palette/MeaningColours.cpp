/*
 * Looks up the colour of a meaning in one constant table with a column per palette. The overloads
 * taking a Runtime fetch the player's palette and end in the same lookup, so all callers agree on
 * a colour.
 */
#include "palette/MeaningColours.h"

#include "platform/store/StoreService.h"

namespace outrider {

namespace {

struct Row {
  Meaning meaning;
  glm::vec3 standard;
  glm::vec3 colourSafe;
};

// These fill the colour-safe column, where several meanings share one: Cargo and EnemyHealth are
// both vermillion, Ring and Orb both yellow.
const glm::vec3 kSkyBlue{0.34f, 0.71f, 0.91f};
const glm::vec3 kVermillion{0.84f, 0.37f, 0.0f};
const glm::vec3 kOrange{0.90f, 0.62f, 0.0f};
const glm::vec3 kDeepBlue{0.0f, 0.36f, 0.62f};
const glm::vec3 kYellow{0.94f, 0.89f, 0.26f};
const glm::vec3 kWhite{1.0f};

// The standard column is the look the levels were drawn with (red cargo,
// green zones and forward gear, as players of the modes expect).
const Row kTable[] = {
    {Meaning::Cargo, {0.92f, 0.18f, 0.14f}, kVermillion},
    {Meaning::Destination, {0.16f, 0.80f, 0.36f}, kSkyBlue},
    {Meaning::Delivered, {0.16f, 0.52f, 0.95f}, kDeepBlue},
    {Meaning::GearForward, {0.0f, 1.0f, 0.0f}, kSkyBlue},
    {Meaning::GearReverse, {1.0f, 0.0f, 0.0f}, kOrange},
    {Meaning::GearNeutral, kWhite, kWhite},
    {Meaning::PlayerEnergy, {0.16f, 0.52f, 0.95f}, kSkyBlue},
    {Meaning::EnemyHealth, {0.98f, 0.55f, 0.12f}, kVermillion},
    {Meaning::Ring, {1.0f, 0.82f, 0.16f}, kYellow},
    {Meaning::Orb, {1.0f, 0.72f, 0.12f}, kYellow},
};

}  // namespace

glm::vec3 meaningColour(Meaning meaning, Palette palette) {
  // Rows are matched by meaning, so their order is free. A meaning without a row comes out white,
  // the same as GearNeutral, so a new one needs its row here.
  for (const Row& row : kTable)
    if (row.meaning == meaning) return palette == Palette::ColourSafe ? row.colourSafe : row.standard;
  return kWhite;
}

glm::vec3 meaningColour(Runtime& runtime, Meaning meaning) {
  // The palette is read at each call; a caller that stores the colour has to ask again after the
  // player changes it.
  return meaningColour(meaning, StoreService::settingsOf(runtime).palette);
}

glm::vec4 meaningColour(Runtime& runtime, Meaning meaning, float alpha) {
  return glm::vec4(meaningColour(runtime, meaning), alpha);
}

}  // namespace outrider
