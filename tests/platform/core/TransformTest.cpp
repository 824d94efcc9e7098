// World values of transforms after moves, new parents, hiding and scaling,
// against the same arithmetic walked up the whole chain with nothing kept.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "SceneFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"

namespace outrider::testing {
namespace {

// What the world values are, worked out from the local ones every time.
struct Reference {
  static glm::mat4 local(const Transform& t) {
    return glm::scale(glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()),
                      t.localScale());
  }
  static glm::mat4 matrix(const Transform& t) { return t.parent() ? matrix(*t.parent()) * local(t) : local(t); }
  static glm::vec3 position(const Transform& t) {
    return t.parent() ? glm::vec3(matrix(*t.parent()) * glm::vec4(t.localPosition(), 1.0f)) : t.localPosition();
  }
  static glm::quat rotation(const Transform& t) {
    return t.parent() ? glm::normalize(rotation(*t.parent()) * t.localRotation()) : t.localRotation();
  }
  static glm::vec3 scale(const Transform& t) { return t.parent() ? scale(*t.parent()) * t.localScale() : t.localScale(); }
};

// Base > Arm > Hand > Finger, and Crane > Hook beside them; all posed off the
// axes and scaled unevenly, so a stale parent shows in every child.
struct Rig {
  explicit Rig(Runtime& runtime) {
    auto make = [&](const char* name, SceneObject* parent, glm::vec3 position, glm::vec3 degrees, glm::vec3 scale) {
      SceneObject& object = runtime.createObject(name, parent);
      object.transform().setLocalPosition(position);
      object.transform().setLocalAngles(degrees);
      object.transform().setLocalScale(scale);
      all.push_back(&object);
      return &object;
    };
    base = make("Base", nullptr, {1.0f, 2.0f, 3.0f}, {0.0f, 30.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    arm = make("Arm", base, {0.0f, 1.5f, 0.5f}, {20.0f, 0.0f, 10.0f}, {1.0f, 0.5f, 1.0f});
    hand = make("Hand", arm, {0.3f, 0.0f, 2.0f}, {0.0f, -45.0f, 5.0f}, {1.0f, 1.0f, 3.0f});
    finger = make("Finger", hand, {0.0f, 0.1f, 0.4f}, {10.0f, 10.0f, 10.0f}, {1.0f, 1.0f, 1.0f});
    crane = make("Crane", nullptr, {-5.0f, 0.0f, 8.0f}, {0.0f, 90.0f, 15.0f}, {1.0f, 3.0f, 1.0f});
    hook = make("Hook", crane, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
  }
  // Asks every object for its world values, so each is kept before a change.
  void readAll() const {
    for (SceneObject* object : all) object->transform().worldMatrix();
  }
  SceneObject *base, *arm, *hand, *finger, *crane, *hook;
  std::vector<SceneObject*> all;
};

struct Change {
  const char* name;
  std::function<void(Rig&)> apply;
};
void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

const Change kChanges[] = {
    {"MovingTheTopMovesEverythingBelow", [](Rig& r) { r.base->transform().setPosition({4.0f, -1.0f, 0.5f}); }},
    {"TurningTheMiddleTurnsWhatHangsOnIt", [](Rig& r) { r.arm->transform().setLocalAngles({0.0f, 75.0f, 0.0f}); }},
    {"ScalingTheTopScalesAndMovesChildren", [](Rig& r) { r.base->transform().setLocalScale({1.0f, 4.0f, 0.5f}); }},
    {"AWorldMoveUnderAMovedParent",
     [](Rig& r) {
       r.arm->transform().rotateLocal({0.0f, 0.0f, 40.0f});
       r.hand->transform().setPosition({0.0f, 5.0f, 0.0f});
       r.hand->transform().setRotation(euler({0.0f, 10.0f, 0.0f}));
     }},
    {"ANewParentKeepingTheWorldPose", [](Rig& r) { r.arm->setParent(r.hook, true); }},
    {"ANewParentCarryingTheLocalPose", [](Rig& r) { r.arm->setParent(r.hook, false); }},
    {"NoParentAtAll", [](Rig& r) { r.hand->setParent(nullptr, false); }},
    {"MovedWhileHiddenThenShown",
     [](Rig& r) {
       r.base->setShown(false);
       r.readAll();
       r.base->transform().translate({0.0f, 0.0f, 7.0f});
       r.readAll();
       r.base->setShown(true);
     }},
    // Only the leaf is read between two moves of the top: the middle is left
    // stale while the top is kept, and the second move must still reach it.
    {"TwoMovesWithOnlyTheLeafReadBetween",
     [](Rig& r) {
       r.base->transform().setPosition({0.0f, 0.0f, 0.0f});
       r.finger->transform().position();
       r.arm->transform().setLocalPosition({0.0f, 0.0f, 9.0f});
       r.base->transform().setLocalAngles({0.0f, 0.0f, 90.0f});
       r.finger->transform().rotation();
     }},
    {"AChildMadeUnderAKeptParent",
     [](Rig& r) {
       SceneObject& nail = r.base->runtime().createObject("Nail", r.finger);
       nail.transform().setLocalPosition({0.0f, 0.0f, 1.0f});
       r.all.push_back(&nail);
     }},
    {"LookingAtAPointTurnsChildren", [](Rig& r) { r.arm->transform().lookAt({10.0f, 0.0f, -3.0f}); }},
};

class TransformWorld : public SceneFixture, public ::testing::WithParamInterface<Change> {};

TEST_P(TransformWorld, MatchesTheWholeChainWorkedOutAgain) {
  Rig rig(runtime());
  rig.readAll();
  GetParam().apply(rig);
  // Exact: state dumps compare these bit for bit.
  for (SceneObject* object : rig.all) {
    const Transform& t = object->transform();
    SCOPED_TRACE(object->path());
    EXPECT_EQ(t.worldMatrix(), Reference::matrix(t));
    EXPECT_EQ(t.position(), Reference::position(t));
    EXPECT_EQ(t.rotation(), Reference::rotation(t));
    EXPECT_EQ(t.worldScale(), Reference::scale(t));
    glm::vec3 point(0.5f, -2.0f, 3.0f);
    EXPECT_EQ(t.pointToLocal(point), glm::vec3(glm::inverse(Reference::matrix(t)) * glm::vec4(point, 1.0f)));
    EXPECT_EQ(t.pointToWorld(point), glm::vec3(Reference::matrix(t) * glm::vec4(point, 1.0f)));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, TransformWorld, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

class TransformChanges : public SceneFixture {};

TEST_F(TransformChanges, CountOnlyWhatMovesAnObject) {
  Rig rig(runtime());
  auto counts = [&] {
    std::vector<uint32_t> seen;
    for (SceneObject* object : rig.all) seen.push_back(object->transform().worldChanges());
    return seen;
  };
  std::vector<uint32_t> before = counts();
  rig.crane->setShown(false);
  rig.crane->setShown(true);
  rig.hook->transform().setLocalPosition({0.0f, -2.0f, 0.0f});
  std::vector<uint32_t> after = counts();
  // Base, Arm, Hand, Finger, Crane stand still; Hook moved.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(after[i], before[i]) << rig.all[i]->name();
  EXPECT_NE(after[5], before[5]);

  rig.arm->transform().setLocalScale({2.0f, 2.0f, 2.0f});
  // Twice before anyone reads: the count still tells it apart from before.
  rig.arm->transform().setLocalScale({1.0f, 1.0f, 1.0f});
  std::vector<uint32_t> scaled = counts();
  EXPECT_EQ(scaled[0], after[0]);
  for (size_t i = 1; i < 4; ++i) EXPECT_NE(scaled[i], after[i]) << rig.all[i]->name();
}

TEST_F(TransformChanges, ANewParentCountsForEverythingBelow) {
  Rig rig(runtime());
  uint32_t finger = rig.finger->transform().worldChanges();
  rig.arm->setParent(rig.hook, false);
  EXPECT_NE(rig.finger->transform().worldChanges(), finger);
}

}  // namespace
}  // namespace outrider::testing
