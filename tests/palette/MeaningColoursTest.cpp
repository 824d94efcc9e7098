#include <gtest/gtest.h>

#include <string>

#include "palette/ColourVision.h"
#include "palette/MeaningColours.h"
#include "support/CaseNames.h"

namespace outrider::testing {
namespace {

const char* nameOf(Meaning m) { return EnumNames<Meaning>::values[static_cast<int>(m)].second; }
const char* nameOf(ColourVision v) { return EnumNames<ColourVision>::values[static_cast<int>(v)].second; }

const ColourVision kVisions[] = {ColourVision::Typical, ColourVision::Protanopia, ColourVision::Deuteranopia,
                                 ColourVision::Tritanopia};

// Two meanings a player sees at the same time. Most are told by colour and
// must differ in hue; a few are also told by shape and may differ in
// lightness alone (the "N" of neutral in white, a delivered pad's checks with
// its marker gone).
struct SeenTogether {
  Meaning a, b;
  bool shapeToo;
};
void PrintTo(const SeenTogether& pair, std::ostream* out) { *out << nameOf(pair.a) << " and " << nameOf(pair.b); }

class ColourSafePalette : public ::testing::TestWithParam<SeenTogether> {};

TEST_P(ColourSafePalette, KeepsThePairApartForEveryVision) {
  const SeenTogether& pair = GetParam();
  const glm::vec3 a = meaningColour(pair.a, Palette::ColourSafe), b = meaningColour(pair.b, Palette::ColourSafe);
  for (ColourVision vision : kVisions)
    EXPECT_GE(pair.shapeToo ? seenDifference(vision, a, b) : seenHueDifference(vision, a, b), kToldApartAtAGlance)
        << nameOf(vision);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ColourSafePalette,
    ::testing::Values(SeenTogether{Meaning::Cargo, Meaning::Destination, false},
                      SeenTogether{Meaning::Cargo, Meaning::Delivered, false},
                      SeenTogether{Meaning::Destination, Meaning::Delivered, true},
                      SeenTogether{Meaning::GearForward, Meaning::GearReverse, false},
                      SeenTogether{Meaning::GearReverse, Meaning::GearNeutral, false},
                      SeenTogether{Meaning::GearForward, Meaning::GearNeutral, true},
                      SeenTogether{Meaning::PlayerEnergy, Meaning::EnemyHealth, false}),
    [](const auto& info) { return caseName(std::string(nameOf(info.param.a)) + " and " + nameOf(info.param.b)); });

// The reason for the palette: the standard red against green keeps hardly any
// hue for protanopes and deuteranopes.
TEST(StandardPalette, RedAgainstGreenLosesItsHueForRedGreenDeficiencies) {
  for (auto [a, b] : {std::pair{Meaning::Cargo, Meaning::Destination}, std::pair{Meaning::GearReverse, Meaning::GearForward}}) {
    const glm::vec3 red = meaningColour(a, Palette::Standard), green = meaningColour(b, Palette::Standard);
    EXPECT_GE(seenHueDifference(ColourVision::Typical, red, green), kToldApartAtAGlance);
    for (ColourVision vision : {ColourVision::Protanopia, ColourVision::Deuteranopia})
      EXPECT_LT(seenHueDifference(vision, red, green), kToldApartAtAGlance)
          << nameOf(a) << " against " << nameOf(b) << " with " << nameOf(vision);
  }
}

TEST(MeaningColours, EveryMeaningHasItsOwnRowInBothPalettes) {
  // A meaning missing from the table would come out white in both palettes.
  for (const auto& [meaning, name] : EnumNames<Meaning>::values) {
    if (meaning == Meaning::GearNeutral) continue;  // white on purpose
    EXPECT_NE(meaningColour(meaning, Palette::Standard), glm::vec3(1.0f)) << name;
    EXPECT_NE(meaningColour(meaning, Palette::ColourSafe), glm::vec3(1.0f)) << name;
  }
}

}  // namespace
}  // namespace outrider::testing
