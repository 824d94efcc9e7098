// Enemies fighting the bike: one headless frame (AI, navigation, animation,
// physics and the bike, nothing drawn) with 12 and with 50 enemies, two ranged
// for each melee one, spread round the parked bike by the arena's spawner.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "enemies/NumberOfEnemies.h"
#include "platform/core/Runtime.h"
#include "tests/support/TempFolder.h"

namespace outrider {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
namespace fs = std::filesystem;

// The game's templates, animations and settings, with a scene of our own, in root.
void writeBenchAssets(const fs::path& root, int enemies) {
  const fs::path assets = fs::path(OUTRIDER_SOURCE_DIR) / "assets";
  fs::create_directories(root / "scenes");
  for (const char* shared : {"templates", "animations", "settings.json"})
    fs::create_symlink(assets / shared, root / shared);
  std::string templates;
  for (int i = 0; i < 3; ++i) templates += i % 3 == 2 ? "\"MeleeEnemy\"" : "\"RangedEnemy\", ";
  std::ofstream(root / "scenes" / "Fight.json") << R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [
      {"type": "BoxCollider", "size": [120, 1, 120]}, {"type": "NavigationSurface", "size": [120, 1, 120]}]},
    {"name": "Cover", "position": [0, 1.25, 8], "components": [
      {"type": "BoxCollider", "size": [10, 2.5, 0.8]}, {"type": "NavigationSurface", "size": [10, 2.5, 0.8], "obstacle": true}]},
    {"template": "ChaseCamera", "name": "Camera"},
    {"name": "GameController", "tag": "GameController", "components": [
      {"type": "EnemyLabManager", "numberOfEnemies": )" + std::to_string(enemies) + R"(},
      {"type": "EnergyManager", "maxEnergy": 1e9}]},
    {"name": "Sounds", "components": [{"type": "Sounds", "enemyDefeatSoundObjectPool": "Sounds",
                                        "enemyAttackSoundObjectPool": "Sounds"},
                                       {"type": "SoundObjectPool", "objectToPool": "EnemySoundSource", "amountOfObjects": 8}]},
    {"template": "EnemyObjectPools", "name": "ObjectPools"},
    {"name": "Points", "children": [{"name": "A", "position": [-10, 0, 12]}, {"name": "B", "position": [12, 0, 10]},
                                    {"name": "C", "position": [0, 0, -14]}]},
    {"name": "Spawner", "components": [{"type": "EnemySpawnerFightMode", "enemyTemplates": [)" + templates + R"(],
      "minSpawnRadius": 2, "maxSpawnRadius": 12, "spawnPoints": ["Points/A", "Points/B", "Points/C"]}]},
    {"template": "Motorbike", "name": "Motorbike", "position": [0, 0.75, 0]}]})";
}

void BM_EnemyFrame(benchmark::State& state) {
  ::setenv("ALSOFT_DRIVERS", "null", 0);
  const int enemies = static_cast<int>(state.range(0));
  NumberOfEnemies::selectedNumberOfEnemies = enemies;
  const testing::TempFolder assets("outrider-enemy-bench-");
  writeBenchAssets(assets.path(), enemies);
  Runtime runtime(RuntimeConfig{assets.path(), {}, 1, true});
  runtime.loadScene("Fight");
  // Long enough for every enemy to reach the bike and start fighting it.
  for (int i = 0; i < 60 * 6; ++i) runtime.frame(kFrame);
  for (auto _ : state) runtime.frame(kFrame);
  state.counters["enemies"] = static_cast<double>(runtime.findAllByTag("Enemy").size());
  NumberOfEnemies::selectedNumberOfEnemies = 8;
}
BENCHMARK(BM_EnemyFrame)->Arg(12)->Arg(50)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace outrider
