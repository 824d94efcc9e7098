// Colliders moved by game code each physics step, in every way an object's
// world pose can change: the physics world finds them where they now are.

#include <functional>
#include <ostream>
#include <string>

#include "PhysicsScene.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/ShapeColliders.h"

namespace outrider::testing {
namespace {

// Runs the test's move in its own physics step, before the world's, as a
// game script would.
class StepScript : public Component {
 public:
  void onPhysicsStep() override { move(runtime(), ++step); }
  std::function<void(Runtime&, int)> move;
  int step = 0;
};
const ComponentRegistration<StepScript> scriptRegistration("StepScript", nullptr);

Transform& at(Runtime& runtime, const char* path) { return runtime.findByPath(path)->transform(); }

// A unit box starts at the origin (top at y = 0.5); each move ends it round x = 5.
struct Move {
  const char* name;
  const char* scene;
  std::function<void(Runtime&, int)> move;
  float top;  // of the box at x = 5 after the moves
};
void PrintTo(const Move& move, std::ostream* out) { *out << move.name; }

const char* kKinematicCrate =
    R"([{"name": "Crate", "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "BoxCollider"}]}])";
const char* kStaticCrate = R"([{"name": "Crate", "components": [{"type": "BoxCollider"}]}])";
const char* kCrateOnCart = R"([{"name": "Cart", "components": [{"type": "RigidBody", "isKinematic": true}],
    "children": [{"name": "Crate", "components": [{"type": "BoxCollider"}]}]}])";
const char* kBallOnCart = R"([{"name": "Cart", "components": [{"type": "RigidBody", "isKinematic": true}],
    "children": [{"name": "Crate", "components": [{"type": "SphereCollider"}]}]}])";
const char* kCrateOnShelf =
    R"([{"name": "Shelf", "children": [{"name": "Crate", "components": [{"type": "BoxCollider"}]}]}])";
const char* kCrateBesideCart = R"([{"name": "Crate", "components": [{"type": "BoxCollider"}]},
    {"name": "Cart", "components": [{"type": "RigidBody", "isKinematic": true}]}])";

auto slide(const char* path) {
  return [path](Runtime& runtime, int step) {
    if (step <= 50) at(runtime, path).setPosition({0.1f * step, 0.0f, 0.0f});
  };
}

// A change in the first step, then the cart is put at x = 5.
auto changeThenCarry(std::function<void(Runtime&)> change) {
  return [change](Runtime& runtime, int step) {
    if (step == 1) change(runtime);
    if (step == 2) at(runtime, "Cart").setPosition({5.0f, 0.0f, 0.0f});
  };
}

const Move kMoves[] = {
    {"AKinematicBodySlidByAScript", kKinematicCrate, slide("Crate"), 0.5f},
    {"SceneryPushedByAScript", kStaticCrate, slide("Crate"), 0.5f},
    {"AShapeSlidOnAStillBody", kCrateOnCart,
     [](Runtime& runtime, int step) {
       if (step <= 50) at(runtime, "Cart/Crate").setLocalPosition({0.1f * step, 0.0f, 0.0f});
     },
     0.5f},
    {"TheBodyUnderAShapeSlid", kCrateOnCart, slide("Cart"), 0.5f},
    {"SceneryCarriedByItsParent", kCrateOnShelf, slide("Shelf"), 0.5f},
    // A shape on a body that stands still on it keeps its pose and scale
    // without working them out again: each of these must still be seen.
    {"AShapeStretchedOnABody", kCrateOnCart,
     changeThenCarry([](Runtime& runtime) { at(runtime, "Cart/Crate").setLocalScale({1.0f, 3.0f, 1.0f}); }), 1.5f},
    {"TheBodyUnderAShapeStretched", kCrateOnCart,
     changeThenCarry([](Runtime& runtime) { at(runtime, "Cart").setLocalScale({1.0f, 3.0f, 1.0f}); }), 1.5f},
    {"ABoxOnABodyResizedByItsField", kCrateOnCart, changeThenCarry([](Runtime& runtime) {
       runtime.findByPath("Cart/Crate")->find<BoxCollider>()->size = {1.0f, 3.0f, 1.0f};
     }),
     1.5f},
    {"ABallOnABodyResizedByItsField", kBallOnCart, changeThenCarry([](Runtime& runtime) {
       runtime.findByPath("Cart/Crate")->find<SphereCollider>()->radius = 1.5f;
     }),
     1.5f},
    {"SceneryStretchedByItsParent", kCrateOnShelf,
     [](Runtime& runtime, int step) {
       if (step == 1) at(runtime, "Shelf").setLocalScale({1.0f, 3.0f, 1.0f});
       if (step == 2) at(runtime, "Shelf").setPosition({5.0f, 0.0f, 0.0f});
     },
     1.5f},
    {"SceneryMovedWhileHidden", kStaticCrate,
     [](Runtime& runtime, int step) {
       SceneObject& crate = *runtime.findByPath("Crate");
       if (step == 1) crate.setShown(false);
       if (step == 3) crate.transform().setPosition({5.0f, 0.0f, 0.0f});
       if (step == 5) crate.setShown(true);
     },
     0.5f},
    {"SceneryHandedToABodyThatThenSlides", kCrateBesideCart,
     [](Runtime& runtime, int step) {
       if (step == 1) runtime.findByPath("Crate")->setParent(runtime.findByPath("Cart"));
       if (step > 2) slide("Cart")(runtime, step - 2);
     },
     0.5f},
    // The object stands still while its shape goes from the world's frame to its new body's.
    {"SceneryGivenABodyWhereItStands", kStaticCrate,
     [](Runtime& runtime, int step) {
       SceneObject& crate = *runtime.findByPath("Crate");
       if (step == 1) crate.transform().setPosition({5.0f, 0.0f, 0.0f});
       if (step == 3) crate.addComponent<RigidBody>().isKinematic = true;
     },
     0.5f},
};

class MovedColliders : public PhysicsScene, public ::testing::WithParamInterface<Move> {};

TEST_P(MovedColliders, AreFoundWhereTheyNowAre) {
  load(GetParam().scene);
  steps(1);
  runtime().createObject("Script").addComponent<StepScript>().move = GetParam().move;
  auto top = [&](float x) {
    auto hit = physics().raycast({x, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f);
    return hit ? hit->point.y : -1.0f;
  };
  EXPECT_NEAR(top(0.0f), 0.5f, 1e-3f) << "the box starts at the origin";
  steps(60);
  EXPECT_NEAR(top(5.0f), GetParam().top, 1e-3f);
  EXPECT_EQ(top(0.0f), -1.0f) << "nothing is left where it stood";
}

INSTANTIATE_TEST_SUITE_P(Table, MovedColliders, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<Move>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace outrider::testing
