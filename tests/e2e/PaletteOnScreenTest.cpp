// The colour-safe palette as the player sees it: the markers of a transport
// level and the bars of a fight are read back from the drawn picture in both
// palettes, seen through each colour-vision deficiency (the Machado
// simulation) and compared by CIEDE2000 on hue and saturation (lightness left
// out: shading moves it). In the colour-safe palette each pair stays at least
// kToldApartAtAGlance apart for every vision; the standard red cargo marker
// against the green zone does not for protanopes and deuteranopes, which is
// why the palette is there.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "combat/EnergyManager.h"
#include "e2e/ArenaRun.h"
#include "e2e/OnScreen.h"
#include "e2e/TransportRun.h"
#include "enemies/EnemyHealth.h"
#include "levels/arena/GameManagerFightMode.h"
#include "palette/ColourVision.h"
#include "palette/Meaning.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/StoreService.h"
#include "platform/ui/UiService.h"

namespace outrider::testing {
namespace {

// The colour read off each meaning's marker, sRGB 0..1.
using Seen = std::map<Meaning, glm::vec3>;

const char* nameOf(Meaning m) { return EnumNames<Meaning>::values[static_cast<int>(m)].second; }
const char* nameOf(ColourVision v) { return EnumNames<ColourVision>::values[static_cast<int>(v)].second; }
std::string named(const char* what, Palette palette) { return std::string(what) + "-" + std::string(paletteName(palette)); }

// The mean colour of a small square of the picture, so one pixel of an edge
// does not decide.
glm::vec3 colourAround(const Image& frame, glm::vec2 at, int reach = 2) {
  glm::vec3 sum(0.0f);
  int n = 0;
  for (int y = int(at.y) - reach; y <= int(at.y) + reach; ++y)
    for (int x = int(at.x) - reach; x <= int(at.x) + reach; ++x)
      if (x >= 0 && y >= 0 && x < frame.width() && y < frame.height()) {
        const glm::u8vec4 p = frame.pixel(x, y);
        sum += glm::vec3(p.r, p.g, p.b) / 255.0f;
        ++n;
      }
  EXPECT_GT(n, 0) << "sampled off the picture at " << at.x << ", " << at.y;
  return n ? sum / float(n) : sum;
}

// The settings panel's way in: the change reaches the scene while it runs.
void choose(Runtime& runtime, Palette palette) {
  PlayerSettings settings = StoreService::settingsOf(runtime);
  settings.palette = palette;
  ASSERT_TRUE(runtime.service<StoreService>().changeSettings(settings));
}

float groundDistance(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

// Rides at a point until the bike is `within` metres of it, then stands and
// lets the chase camera settle behind it.
void rideUpTo(ScriptedPlayer& player, const std::function<glm::vec3()>& point, float within) {
  player.endWhen([&] { return groundDistance(player.bikePosition(), point()) < within; });
  for (int i = 0; i < 20 && groundDistance(player.bikePosition(), point()) >= within; ++i) {
    Riding shortly;
    shortly.timeoutSeconds = 1.0f;
    player.rideTo(point(), shortly);
  }
  player.endWhen(nullptr);
  player.stop();
  player.wait(0.6f);
}

// Harbour: the first crate's marker from a few metres off, then its open drop
// zone once the piece rides on the bike.
Seen transportMarkers(Palette palette) {
  Seen seen;
  TransportRun run(kHarbour.scene);
  choose(run.runtime(), palette);
  Cargo& piece = run.piece(0);
  Destination& zone = *piece.destination;
  run.player().follow(kHarbour.legs[0].toCargo);
  // Far enough back that the marker stands clear of the counters at the top.
  rideUpTo(run.player(), [&] { return TransportRun::at(piece); }, 12.0f);
  const Image waiting = draw(run.runtime(), named("Level1-cargo", palette));
  SceneObject* head = piece.cargoArrowRed ? piece.cargoArrowRed->findChild("Head") : nullptr;
  if (!head || waiting.empty()) return ADD_FAILURE() << "no cargo marker drawn", seen;
  seen[Meaning::Cargo] = colourAround(waiting, onScreen(run.runtime(), head->transform().position(), waiting));

  EXPECT_TRUE(run.rideUntil(TransportRun::at(piece), [&] { return run.holder().hasCargo; }));
  run.player().endWhen([&] { return groundDistance(run.player().bikePosition(), TransportRun::at(zone)) < 14.0f; });
  run.player().follow(kHarbour.legs[0].toDestination);
  rideUpTo(run.player(), [&] { return TransportRun::at(zone); }, 14.0f);
  const Image open = draw(run.runtime(), named("Level1-zone", palette));
  if (open.empty()) return seen;
  // The near side of the pad, clear of the beam over its middle.
  const glm::vec3 middle = TransportRun::at(zone);
  glm::vec3 towardsBike = run.player().bikePosition() - middle;
  towardsBike.y = 0.0f;
  const glm::vec3 nearSide = middle + glm::normalize(towardsBike) * 2.0f + glm::vec3(0, 0.1f, 0);
  seen[Meaning::Destination] = colourAround(open, onScreen(run.runtime(), nearSide, open));
  return seen;
}

// Whether nothing stands between the camera and an enemy's health bar.
bool barInView(Runtime& runtime, const EnemyHealth& enemy) {
  if (enemy.isDefeated || !enemy.healthBarCanvas || !enemy.object().isInPlay()) return false;
  const glm::vec3 eye = runtime.findByTag("MainCamera")->transform().position();
  const glm::vec3 bar = enemy.healthBarCanvas->transform().position();
  const float reach = glm::distance(eye, bar);
  return reach > 1.0f && !runtime.service<PhysicsWorld>().raycast(eye, (bar - eye) / reach, reach - 1.0f);
}

// ... and shows in the open middle of the picture, clear of the HUD.
bool barInSight(Runtime& runtime, const EnemyHealth& enemy, const Image& frame) {
  if (!barInView(runtime, enemy)) return false;
  const Transform& camera = runtime.findByTag("MainCamera")->transform();
  const glm::vec3 bar = enemy.healthBarCanvas->transform().position();
  const glm::vec2 at = onScreen(runtime, bar, frame);
  return glm::dot(bar - camera.position(), camera.forward()) > 0.0f && at.x > 0.3f * frame.width() &&
         at.x < 0.7f * frame.width() && at.y > 0.15f * frame.height() && at.y < 0.65f * frame.height();
}

// Sun Bowl with eight enemies: the energy bar at the top left, and the health
// bar over the nearest enemy in sight once the bike has ridden up to it.
Seen fightMarkers(Palette palette) {
  Seen seen;
  ArenaRun run("FightMap");
  choose(run.runtime(), palette);
  run.player().wait(1.0f);  // the camera swings in behind the bike
  EnemyHealth* target = nullptr;
  for (EnemyHealth* enemy : run.all<EnemyHealth>())
    if (barInView(run.runtime(), *enemy) &&
        (!target || groundDistance(enemy->transform().position(), run.player().bikePosition()) <
                        groundDistance(target->transform().position(), run.player().bikePosition())))
      target = enemy;
  if (!target) return ADD_FAILURE() << "no enemy in view at the start", seen;
  rideUpTo(run.player(), [&] { return target->transform().position(); }, 10.0f);
  const Image frame = draw(run.runtime(), named("FightMap-bars", palette));
  if (frame.empty() || !barInSight(run.runtime(), *target, frame))
    return ADD_FAILURE() << "the enemy's bar went out of sight", seen;
  seen[Meaning::EnemyHealth] =
      colourAround(frame, onScreen(run.runtime(), target->healthBarCanvas->transform().position(), frame), 1);

  const EnergyManager& energy = *run.manager<GameManagerFightMode>().energyManager;
  const auto gauge = run.runtime().service<UiService>().screenRectOf(*energy.energyBarFill);
  if (!gauge) return ADD_FAILURE() << "no energy bar on screen", seen;
  // Its left end: the bar drains towards it.
  seen[Meaning::PlayerEnergy] = colourAround(frame, {gauge->x + gauge->width * 0.1f, gauge->y + gauge->height / 2});
  return seen;
}

const ColourVision kVisions[] = {ColourVision::Typical, ColourVision::Protanopia, ColourVision::Deuteranopia,
                                 ColourVision::Tritanopia};

struct Place {
  const char* name;
  Seen (*read)(Palette);
};
void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

class PaletteOnScreen : public ::testing::TestWithParam<Place> {};

TEST_P(PaletteOnScreen, TheColourSafeMarkersStayApartForEveryVision) {
  ASSERT_TRUE(display() && display()->hasGraphics());
  const Seen standard = GetParam().read(Palette::Standard);
  const Seen safe = GetParam().read(Palette::ColourSafe);
  ASSERT_EQ(safe.size(), 2u);
  ASSERT_EQ(standard.size(), 2u);
  const auto& [a, colourA] = *safe.begin();
  const auto& [b, colourB] = *safe.rbegin();
  // What was read is the marker itself: it changes with the palette.
  for (Meaning m : {a, b})
    EXPECT_GT(colourDifference(cieLab(standard.at(m)), cieLab(safe.at(m))), 5.0f) << nameOf(m) << " kept its colour";
  for (ColourVision vision : kVisions)
    EXPECT_GE(seenHueDifference(vision, colourA, colourB), kToldApartAtAGlance)
        << nameOf(a) << " against " << nameOf(b) << " with " << nameOf(vision);
  if (a == Meaning::Cargo) {
    for (ColourVision vision : {ColourVision::Protanopia, ColourVision::Deuteranopia})
      EXPECT_LT(seenHueDifference(vision, standard.at(a), standard.at(b)), kToldApartAtAGlance)
          << "the standard red marker and green zone keep their hues apart for " << nameOf(vision);
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, PaletteOnScreen,
                         ::testing::Values(Place{"TransportLevel", transportMarkers}, Place{"Fight", fightMarkers}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace outrider::testing
