// Spawners: how many enemies, where on their rings, facing which way, and when;
// the arena's spawner with the menu's count, on the navigation mesh and apart.

#include <cmath>

#include "EnemyFixture.h"
#include "enemies/EnemySpawnerFightMode.h"
#include "enemies/NumberOfEnemies.h"
#include "platform/navigation/NavigationWorld.h"

namespace outrider::testing {
namespace {

// Looks the enemies up afresh on each call, so a list taken before a frame does not show what that
// frame created.
std::vector<SceneObject*> enemies(Runtime& runtime) { return runtime.findAllByTag("Enemy"); }

// Measures in x and z only, so a ring radius can be checked whatever the heights of the two
// points.
float flatDistance(const glm::vec3& a, const glm::vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct RingCase {
  const char* name;
  int count;
  float minRadius, maxRadius;
};
// Readable in test listings.
void PrintTo(const RingCase& c, std::ostream* out) { *out << c.name; }


class EnemySpawnerTest : public EnemyFixture, public ::testing::WithParamInterface<RingCase> {};

TEST_P(EnemySpawnerTest, CreatesItsEnemiesAtItsFirstFrameOnARingFacingItsWay) {
  const RingCase& c = GetParam();
  // A still stand-in, so the navigation does not move them off their ring.
  writeTemplate("Dummy", R"({"name": "Dummy", "tag": "Enemy"})");
  // The turn of 120 degrees matters: an enemy left unrotated would give a quaternion dot product
  // of cos(60°) = 0.5 and fail the facing check below.
  loadArena(R"({"name": "Spawner", "position": [4, 2, 6], "rotation": [0, 120, 0], "components": [
      {"type": "EnemySpawner", "numberOfEnemies": )" + std::to_string(c.count) + R"(, "enemyTemplates": ["Dummy"],
       "minSpawnRadius": )" + std::to_string(c.minRadius) + R"(, "maxSpawnRadius": )" + std::to_string(c.maxRadius) + "}]}",
            {0, 0.6f, -40});
  EXPECT_TRUE(enemies(runtime()).empty()) << "nothing before its first frame";
  // The pose is copied before the frame runs, so the enemies are compared with where the spawner
  // stood when it created them.
  const Transform& spawner = runtime().findByName("Spawner")->transform();
  const glm::vec3 centre = spawner.position();
  const glm::quat facing = spawner.rotation();
  runtime().frame(1.0f / 60.0f);

  const auto made = enemies(runtime());
  // A count of -2 must give the same result as 0: no enemies and no error. The assertion stops the
  // test here when the number is wrong.
  ASSERT_EQ(static_cast<int>(made.size()), std::max(c.count, 0));
  for (SceneObject* e : made) {
    EXPECT_EQ(e->name(), "Dummy");
    EXPECT_EQ(e->parent(), nullptr);
    const glm::vec3 at = e->transform().position();
    EXPECT_FLOAT_EQ(at.y, centre.y);
    // The millimetre of slack absorbs float rounding. The fixed radius needs it most: with both
    // limits at 5, the accepted band is 4.999 to 5.001.
    EXPECT_GE(flatDistance(at, centre), c.minRadius - 1e-3f);
    EXPECT_LE(flatDistance(at, centre), c.maxRadius + 1e-3f);
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // above 0.9999 allows about 1.6 degrees between the two.
    EXPECT_GT(std::abs(glm::dot(e->transform().rotation(), facing)), 0.9999f);
  }
}

// The case name becomes part of the test name, so it has to be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Rings, EnemySpawnerTest,
                         ::testing::Values(RingCase{"ThreeWithTheDefaultRing", 3, 2, 5},
                                           RingCase{"FixedRadius", 6, 5, 5}, RingCase{"None", 0, 2, 5},
                                           RingCase{"ANegativeCount", -2, 2, 5}),
                         [](const ::testing::TestParamInfo<RingCase>& info) { return std::string(info.param.name); });

// Three spawn points, one beside a wall, and the three enemy templates.
class FightModeSpawnerTest : public EnemyFixture, public ::testing::WithParamInterface<int> {
 protected:
  // The chosen number is static and outlives the runtime, so without this reset a count of 12 or 0
  // would leak into the next test, including the one that expects eight.
  void TearDown() override {
    NumberOfEnemies::selectedNumberOfEnemies = 8;
    EnemyFixture::TearDown();
  }
  // The count is set before the scene loads because the spawner uses it while it is being created.
  // The wall fills x 13.5 to 14.5 and z -8 to 8; point B stands half a metre from its face, so B's
  // ring crosses the wall and some candidate places fall inside it.
  void loadFightArena(int count) {
    NumberOfEnemies::selectedNumberOfEnemies = count;
    loadArena(R"({"name": "Wall", "position": [14, 1.5, 0], "components": [
        {"type": "BoxCollider", "size": [1, 3, 16]}, {"type": "NavigationSurface", "size": [1, 3, 16], "obstacle": true}]},
      {"name": "Points", "children": [
        {"name": "A", "position": [-15, 0, 10], "rotation": [0, 180, 0]},
        {"name": "B", "position": [15, 0, 0], "rotation": [0, -90, 0]},
        {"name": "C", "position": [0, 0, 20]}]},
      {"name": "Spawner", "components": [{"type": "EnemySpawnerFightMode",
        "enemyTemplates": ["RangedEnemy", "MeleeEnemy", "MeleeEnemyAvoiding"],
        "spawnPoints": ["Points/A", "Points/B", "Points/C"]}]})",
              {0, 0.6f, -40});
  }
};

// No frame runs between loading and checking, so this sees the places picked at creation, before
// navigation can move anybody.
TEST_P(FightModeSpawnerTest, CreatesTheChosenNumberOnCreationAroundItsPoints) {
  loadFightArena(GetParam());
  EXPECT_EQ(component<EnemySpawnerFightMode>("Spawner").numberOfEnemyObjects, GetParam()) << "final before any first frame";
  const auto made = enemies(runtime());
  ASSERT_EQ(static_cast<int>(made.size()), GetParam());
  std::vector<const Transform*> points;
  for (const char* p : {"Points/A", "Points/B", "Points/C"}) points.push_back(&runtime().findByPath(p)->transform());
  for (SceneObject* e : made) {
    const glm::vec3 at = e->transform().position();
    bool onARing = false;
    for (const Transform* point : points) {
      const float d = flatDistance(at, point->position());
      // Distance and facing must match the same point. A and C are about 18 m apart, so their 10 m
      // rings overlap, and an enemy in the overlap passes only with the rotation of a point within
      // reach. The scene sets no radii, so 3 and 10 are the component's own.
      if (d >= 3.0f - 1e-3f && d <= 10.0f + 1e-3f && std::abs(glm::dot(e->transform().rotation(), point->rotation())) > 0.9999f)
        onARing = true;
    }
    EXPECT_TRUE(onARing) << e->name() << " at " << at.x << ", " << at.z;
  }
}

TEST_P(FightModeSpawnerTest, OnceTheyStandTheyAreOnTheMeshApartAndOutOfTheWall) {
  loadFightArena(GetParam());
  seconds(1.0f);
  const auto made = enemies(runtime());
  NavigationWorld& navigation = runtime().service<NavigationWorld>();
  for (size_t i = 0; i < made.size(); ++i) {
    const glm::vec3 at = made[i]->transform().position();
    // The result may be empty when no mesh is near, so it is asserted before it is dereferenced.
    const auto onMesh = navigation.nearestPoint(at);
    ASSERT_TRUE(onMesh);
    EXPECT_LT(glm::distance(*onMesh, at), 0.2f) << made[i]->name();
    // Half the wall's thickness plus half a metre of margin: an enemy fails between x 13 and 15
    // while within 8.5 m of z 0.
    const bool inWall = std::abs(at.x - 14.0f) < 0.5f + 0.5f && std::abs(at.z) < 8.0f + 0.5f;
    EXPECT_FALSE(inWall) << made[i]->name() << " at " << at.x << ", " << at.z;
    // Starting at i + 1 visits each pair once, 66 pairs for twelve enemies, and never compares an
    // enemy with itself.
    for (size_t j = i + 1; j < made.size(); ++j)
      EXPECT_GT(flatDistance(at, made[j]->transform().position()), 0.8f) << "two enemies inside each other";
  }
}

INSTANTIATE_TEST_SUITE_P(MenuCounts, FightModeSpawnerTest, ::testing::Values(4, 8, 12),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Enemies"; });

TEST_F(FightModeSpawnerTest, AnArenaEnteredWithoutAChoiceGetsEight) {
  EXPECT_EQ(NumberOfEnemies::selectedNumberOfEnemies, 8);
}

// A plain TEST_F has no parameter and GetParam() would abort in it, which is why loadFightArena()
// takes the count as an argument.
TEST_F(FightModeSpawnerTest, ACountOfNoneCreatesNothing) {
  loadFightArena(0);
  EXPECT_EQ(component<EnemySpawnerFightMode>("Spawner").numberOfEnemyObjects, 0);
  EXPECT_TRUE(enemies(runtime()).empty());
}

}  // namespace
}  // namespace outrider::testing
