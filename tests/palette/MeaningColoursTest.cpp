#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "palette/ColourVision.h"
#include "palette/MeaningColours.h"
#include "support/CaseNames.h"

namespace outrider::testing {
namespace {

const char* nameOf(Meaning m) { return EnumNames<Meaning>::values[static_cast<int>(m)].second; }
const char* nameOf(ColourVision v) { return EnumNames<ColourVision>::values[static_cast<int>(v)].second; }

const ColourVision kVisions[] = {ColourVision::Typical, ColourVision::Protanopia, ColourVision::Deuteranopia,
                                 ColourVision::Tritanopia};

// Meanings a player sees at the same time and must tell apart.
struct SeenTogether {
  const char* where;
  std::vector<Meaning> meanings;
};
void PrintTo(const SeenTogether& group, std::ostream* out) { *out << group.where; }

class ColourSafePalette : public ::testing::TestWithParam<SeenTogether> {};

TEST_P(ColourSafePalette, KeepsEveryPairApartForEveryVision) {
  const auto& meanings = GetParam().meanings;
  for (size_t i = 0; i < meanings.size(); ++i)
    for (size_t j = i + 1; j < meanings.size(); ++j)
      for (ColourVision vision : kVisions)
        EXPECT_GE(seenDifference(vision, meaningColour(meanings[i], Palette::ColourSafe),
                                 meaningColour(meanings[j], Palette::ColourSafe)),
                  kToldApartAtAGlance)
            << nameOf(meanings[i]) << " against " << nameOf(meanings[j]) << " with " << nameOf(vision);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, ColourSafePalette,
    ::testing::Values(SeenTogether{"transport markers", {Meaning::Cargo, Meaning::Destination, Meaning::Delivered}},
                      SeenTogether{"gear letters", {Meaning::GearForward, Meaning::GearReverse, Meaning::GearNeutral}},
                      SeenTogether{"fight bars", {Meaning::PlayerEnergy, Meaning::EnemyHealth}}),
    [](const auto& info) { return caseName(info.param.where); });

// The reason for the palette: the standard red against green is one colour to
// a deuteranope, and both pairs change in the colour-safe palette.
TEST(StandardPalette, RedAgainstGreenRunsTogetherForDeuteranopes) {
  for (auto [a, b] : {std::pair{Meaning::Cargo, Meaning::Destination}, std::pair{Meaning::GearReverse, Meaning::GearForward}}) {
    EXPECT_GE(seenDifference(ColourVision::Typical, meaningColour(a, Palette::Standard), meaningColour(b, Palette::Standard)),
              kToldApartAtAGlance);
    EXPECT_LT(seenDifference(ColourVision::Deuteranopia, meaningColour(a, Palette::Standard),
                             meaningColour(b, Palette::Standard)),
              kToldApartAtAGlance)
        << nameOf(a) << " against " << nameOf(b);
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
