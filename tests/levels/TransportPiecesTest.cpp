// The transport pieces on a small course, with a flying box in place of the
// bike: the cases the real levels never set up (two pieces open at once, a
// delivery after the tank ran dry).

#include <gtest/gtest.h>

#include "levels/transport/Cargo.h"
#include "levels/transport/CargoHolder.h"
#include "levels/transport/Destination.h"
#include "levels/transport/FuelManager.h"
#include "levels/transport/GameManagerTransport.h"
#include "levels/transport/TargetArrow.h"
#include "palette/MeaningColours.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshView.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Text.h"
#include "support/SceneFixture.h"

namespace outrider::testing {
namespace {

// Two pieces at z = 10 (x = 0 and 6), their zones at z = 30; the flyer carries
// the carrier and a collider tagged "Motor", as the bike does. Zone B's pad
// follows the player's palette, as the levels' pads do.
const char* kCourse = R"({"objects": [
  {"name": "GameController", "tag": "GameController", "components": [
    {"type": "GameManagerTransport", "numberOfCargo": 2, "cargoDeliveredText": "Hud/Count",
     "gameOverCanvas": "Over", "levelCompleteCanvas": "Done", "cargoHolder": "Flyer/Holder",
     "targetArrow": "Arrow", "levelToUnlock": "9", "cargoObjects": ["A", "B"]},
    {"type": "FuelManager"}]},
  {"name": "Hud", "components": [{"type": "Canvas"}], "children": [{"name": "Count", "components": [{"type": "Text"}]}]},
  {"name": "Over", "active": false}, {"name": "Done", "active": false},
  {"name": "Arrow", "active": false, "components": [{"type": "TargetArrow", "bikeTransform": "Flyer"}]},
  {"name": "Flyer", "position": [0, 1, 0], "components": [{"type": "RigidBody", "mass": 100, "useGravity": false}],
   "children": [{"name": "Body", "tag": "Motor", "components": [{"type": "BoxCollider"}]},
                {"name": "Holder", "tag": "CargoHolder",
                 "components": [{"type": "CargoHolder", "cargoHolderPoint": "Flyer/Holder", "targetArrow": "Arrow"}]}]},
  {"name": "A", "position": [0, 1, 10], "components": [
    {"type": "Cargo", "triggerColliderOfCargo": "A", "cargoArrowRed": "A/Marker", "destination": "ZoneA"},
    {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}], "children": [{"name": "Marker"}]},
  {"name": "B", "position": [6, 1, 10], "components": [
    {"type": "Cargo", "triggerColliderOfCargo": "B", "cargoArrowRed": "B/Marker", "destination": "ZoneB"},
    {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}], "children": [{"name": "Marker"}]},
  {"name": "ZoneA", "position": [0, 1, 30], "components": [
    {"type": "Destination", "positionToPlaceCargo": "ZoneA/Spot", "meshViewOfCylinder": "ZoneA",
     "materialDelivered": {"colour": [0, 0, 1, 1]}, "greenArrowObject": "ZoneA/Marker",
     "triggerColliderOfDestination": "ZoneA"},
    {"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 3]}, {"type": "MeshView", "shape": "cylinder"}],
   "children": [{"name": "Spot", "position": [0, -0.5, 0]}, {"name": "Marker"}]},
  {"name": "ZoneB", "position": [6, 1, 30], "components": [
    {"type": "Destination", "positionToPlaceCargo": "ZoneB/Spot", "meshViewOfCylinder": "ZoneB",
     "materialDelivered": {"colour": [0, 0, 1, 1]}, "greenArrowObject": "ZoneB/Marker",
     "triggerColliderOfDestination": "ZoneB"},
    {"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 3]}, {"type": "MeshView", "shape": "cylinder"},
    {"type": "PaletteColour", "meaning": "destination", "glow": 0.4}],
   "children": [{"name": "Spot", "position": [0, -0.5, 0]}, {"name": "Marker"}]}
]})";

// The tests move the flyer from place to place with flyTo and then read the state of the pieces,
// the carrier, the zones and the manager. Piece A is open from the start, while B opens after a
// delivery or when a test calls EnableCargoPickUp.
class TransportPiecesTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    loadScene(kCourse);
    // One frame lets the components start, so that a test begins with piece A ready to be taken.
    frames(1);
  }
  // Puts the flyer down at a point and lets the triggers see it.
  void flyTo(float x, float z) {
    // Sets the body's place directly, so nothing between the two points is touched on the way.
    runtime().findByName("Flyer")->find<RigidBody>()->setPosition({x, 1, z});
    frames(3);
  }
  GameManagerTransport& manager() { return component<GameManagerTransport>("GameController"); }
  CargoHolder& holder() { return component<CargoHolder>("Flyer/Holder"); }
  Cargo& piece(const char* name) { return component<Cargo>(name); }
  // Hidden objects too, which the runtime's own look-ups skip.
  SceneObject& zone(const char* name) {
    // Returns the first object of that name, so it suits unique names such as ZoneA but not
    // Marker, which occurs several times in the course.
    for (const auto& object : runtime().allObjects())
      if (object->name() == name) return *object;
    // A reference cannot stand for a missing object, so a wrong name fails the test with that name
    // as the message.
    throw std::runtime_error(name);
  }
  std::string count() { return component<Text>("Hud/Count").text; }
};

TEST_F(TransportPiecesTest, AFullCarrierLeavesASecondOpenPieceLying) {
  piece("B").EnableCargoPickUp();  // the levels never open two; the carrier still holds one
  flyTo(0, 10);
  ASSERT_TRUE(holder().hasCargo);
  // A carried piece hangs under the holder in the scene tree, so its parent tells whether it was
  // taken.
  EXPECT_EQ(piece("A").object().parent()->name(), "Holder");
  // Picking up A brings out its zone, and the arrow gets a target at the same time.
  EXPECT_TRUE(zone("ZoneA").isInPlay());
  EXPECT_TRUE(component<TargetArrow>("Arrow").hasTarget);

  flyTo(6, 10);
  // A piece without a parent still lies where the scene put it. Had the carrier taken B as well,
  // the parent would be the holder.
  EXPECT_EQ(piece("B").object().parent(), nullptr);
  EXPECT_TRUE(piece("B").triggerColliderOfCargo->enabled()) << "still open for later";
  EXPECT_TRUE(piece("B").cargoArrowRed->isInPlay());
  EXPECT_FALSE(zone("ZoneB").isInPlay());
  EXPECT_EQ(piece("A").object().parent()->name(), "Holder");
}

TEST_F(TransportPiecesTest, ADeliveryAfterTheTankRanDryCountsForNothing) {
  flyTo(0, 10);
  ASSERT_TRUE(holder().hasCargo);
  // Emptying the tank by hand takes one frame to end the game, without waiting for the fuel to
  // burn off.
  component<FuelManager>("GameController").fuelAmount = 0.0f;
  frames(1);
  ASSERT_TRUE(manager().isGameOver);
  EXPECT_TRUE(zone("Over").isInPlay());

  // The flyer can still be moved after the game over and still carries A, so the zone sees a
  // regular arrival.
  flyTo(0, 30);
  Destination& destination = component<Destination>("ZoneA");
  // The zone shows the delivery; the manager refuses it.
  EXPECT_TRUE(destination.delivered);
  EXPECT_EQ(destination.meshViewOfCylinder->materials[0].colour, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(manager().currentDeliveredCargo, 0);
  EXPECT_EQ(count(), "0/2");
  // The carrier is not emptied either, since the delivery was refused.
  EXPECT_TRUE(holder().hasCargo);
  EXPECT_FALSE(manager().levelCompleted);
  EXPECT_FALSE(piece("B").cargoArrowRed->isInPlay()) << "no next piece after a refused delivery";
}

TEST_F(TransportPiecesTest, ADeliveredPadTakesTheDeliveredColourOfThePlayersPalette) {
  PlayerSettings settings = StoreService::settingsOf(runtime());
  settings.palette = Palette::ColourSafe;
  // Changed after the scene has started, so the pad has to follow a new palette and not just the
  // one it loaded with.
  runtime().service<StoreService>().changeSettings(settings);
  // B is used because its pad carries the PaletteColour component; ZoneA's pad has none and turns
  // to its fixed materialDelivered.
  piece("B").EnableCargoPickUp();
  flyTo(6, 10);
  ASSERT_TRUE(holder().hasCargo);
  // A reference, not a copy, so the checks below read the pad's current colour after each step.
  const Material& pad = component<MeshView>("ZoneB").materials[0];
  EXPECT_EQ(pad.colour, glm::vec4(meaningColour(Meaning::Destination, Palette::ColourSafe), 1));
  flyTo(6, 30);
  ASSERT_TRUE(component<Destination>("ZoneB").delivered);
  // The expected colour comes from the palette's delivered meaning, although ZoneB names a
  // materialDelivered of its own.
  EXPECT_EQ(pad.colour, glm::vec4(meaningColour(Meaning::Delivered, Palette::ColourSafe), 1));
  EXPECT_EQ(pad.emission, glm::vec3(0.0f)) << "a delivered pad does not shine";

  settings.palette = Palette::Standard;
  runtime().service<StoreService>().changeSettings(settings);
  // The changed palette reaches the pad within the next frame. The pad must then show the
  // delivered colour of the new palette and not fall back to the destination colour.
  frames(1);
  EXPECT_EQ(pad.colour, glm::vec4(meaningColour(Meaning::Delivered, Palette::Standard), 1)) << "and keeps its meaning";
}

TEST_F(TransportPiecesTest, AZoneEnteredWithoutItsPieceWaitsForIt) {
  // Shown by hand, before its piece was picked up: nothing to put down yet.
  zone("ZoneA").setShown(true);
  // The carrier is empty here, so entering the zone must neither count nor use it up for later.
  flyTo(0, 30);
  EXPECT_FALSE(component<Destination>("ZoneA").delivered);
  EXPECT_EQ(count(), "0/2");
  flyTo(0, 10);
  // A stop clear of both boxes: the piece's trigger ends at z 11 and the zone's begins at 28.5.
  // The delivery therefore comes from a fresh entry into the zone.
  flyTo(0, 20);
  flyTo(0, 30);
  EXPECT_TRUE(component<Destination>("ZoneA").delivered);
  EXPECT_EQ(count(), "1/2");
  // An accepted delivery opens the next piece in cargoObjects, which shows by its marker.
  EXPECT_TRUE(piece("B").cargoArrowRed->isInPlay());
}

}  // namespace
}  // namespace outrider::testing
