/*
 * Checks the colour arithmetic from two sides. Lab triples with known differences go straight into
 * colourDifference, and the sRGB primaries go through cieLab, so both are pinned to reference
 * numbers. The remaining cases simulate how a colour vision deficiency sees given sRGB colours,
 * and then measure the result with the same difference formula or compare it with typical vision.
 * If a reference case fails, look there first, since the simulated cases build on that arithmetic.
 */
#include <gtest/gtest.h>

#include <string>

#include "palette/ColourVision.h"
#include "support/CaseNames.h"

namespace outrider::testing {
namespace {

// Pairs from Sharma, Wu and Dalal's published CIEDE2000 test data, chosen for
// the branches they take: blue hues, the neutral axis, the hue wrap-around,
// large and just-noticeable differences.
struct ReferencePair {
  const char* what;
  // Lab coordinates, lightness first, and not sRGB: they are handed to colourDifference without
  // passing through cieLab.
  glm::vec3 a, b;
  float difference;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReferencePair. A failing case then prints its name instead of raw bytes.
void PrintTo(const ReferencePair& pair, std::ostream* out) { *out << pair.what; }

class ColourDifferenceReference : public ::testing::TestWithParam<ReferencePair> {};

TEST_P(ColourDifferenceReference, MatchesThePublishedValue) {
  const ReferencePair& pair = GetParam();
  EXPECT_NEAR(colourDifference(pair.a, pair.b), pair.difference, 1e-3f);
  // The formula works on a signed hue step, so swapping the arguments catches a wrap-around that
  // is handled in one direction only.
  EXPECT_NEAR(colourDifference(pair.b, pair.a), pair.difference, 1e-3f) << "the difference is symmetric";
}

INSTANTIATE_TEST_SUITE_P(
    SharmaPairs, ColourDifferenceReference,
    ::testing::Values(ReferencePair{"saturated blues", {50, 2.6772f, -79.7751f}, {50, 0, -82.7485f}, 2.0425f},
                      ReferencePair{"off grey", {50, 0, 0}, {50, -1, 2}, 2.3669f},
                      ReferencePair{"across the hue wrap", {50, -0.001f, 2.49f}, {50, 0.0009f, -2.49f}, 4.8045f},
                      ReferencePair{"large difference", {50, 2.5f, 0}, {73, 25, -18}, 27.1492f},
                      ReferencePair{"one unit", {50, 2.5f, 0}, {50, 3.1736f, 0.5854f}, 1.0f},
                      ReferencePair{"greens", {60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f},
                                    1.2644f}),
    [](const auto& info) { return caseName(info.param.what); });

TEST(ColourVision, GreysAndTheEndsOfTheScaleLookTheSameToEveryone) {
  for (ColourVision vision : {ColourVision::Protanopia, ColourVision::Deuteranopia, ColourVision::Tritanopia})
    for (float grey : {0.0f, 0.2f, 0.5f, 1.0f}) {
      const glm::vec3 seen = seenWith(vision, glm::vec3(grey));
      // A grey may drift by less than half a unit, where the "one unit" pair above measures 1.0. A
      // simulation that tinted greys would go over that.
      EXPECT_LT(colourDifference(cieLab(seen), cieLab(glm::vec3(grey))), 0.5f)
          << EnumNames<ColourVision>::values[static_cast<int>(vision)].second << " grey " << grey;
    }
}

// Each deficiency loses its own pair and keeps the others' apart.
TEST(ColourVision, EachDeficiencyConfusesItsOwnPair) {
  const struct {
    const char* pair;
    glm::vec3 a, b;
    // The order of the rows matters: the Protanopia check after the loop reads cases[0] as the red
    // and green pair.
    ColourVision confused;
  } cases[] = {{"red against green", {0.85f, 0.2f, 0.15f}, {0.2f, 0.6f, 0.2f}, ColourVision::Deuteranopia},
               {"blue against green", {0.3f, 0.6f, 0.95f}, {0.35f, 0.7f, 0.5f}, ColourVision::Tritanopia}};
  for (const auto& c : cases) {
    // The limits are fractions of what typical vision sees. Were that 60, the confused vision
    // would have to stay below 20 and the other above 30.
    const float typical = seenDifference(ColourVision::Typical, c.a, c.b);
    EXPECT_LT(seenDifference(c.confused, c.a, c.b), typical / 3) << c.pair;
    // Protanopia is left out here because it loses the red and green pair as well, so it would
    // fail the "kept apart" limit for that row.
    for (ColourVision other : {ColourVision::Deuteranopia, ColourVision::Tritanopia}) {
      if (other != c.confused) {
        EXPECT_GT(seenDifference(other, c.a, c.b), typical / 2) << c.pair;
      }
    }
  }
  // Protanopes lose red against green too, the red darkened besides.
  EXPECT_LT(seenDifference(ColourVision::Protanopia, cases[0].a, cases[0].b),
            seenDifference(ColourVision::Typical, cases[0].a, cases[0].b) / 3);
}

TEST(ColourVision, LabOfTheSrgbPrimaries) {
  // The usual D65 values, to a tenth.
  const struct {
    glm::vec3 srgb, lab;
  } cases[] = {{{1, 1, 1}, {100, 0, 0}},
               {{1, 0, 0}, {53.24f, 80.09f, 67.20f}},
               {{0, 1, 0}, {87.73f, -86.18f, 83.18f}},
               {{0, 0, 1}, {32.30f, 79.19f, -107.86f}}};
  for (const auto& c : cases) {
    const glm::vec3 lab = cieLab(c.srgb);
    // A failure prints the sRGB triple run together and then the Lab channel, so "100 1" means the
    // second channel of pure red.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(lab[i], c.lab[i], 0.1f) << c.srgb.r << c.srgb.g << c.srgb.b << " " << i;
  }
}

}  // namespace
}  // namespace outrider::testing
