// The fight arenas and their two menu screens as they ship: the enemies the
// spawner puts on each map, the scripted player winning and losing through
// the real buttons, the points a win pays, the chosen rider beside the end
// panels, and the enemy count carried from the menu into the arena.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/EnergyManager.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyMeleeAIBasic.h"
#include "enemies/NumberOfEnemies.h"
#include "frontend/MapSelectFightModeController.h"
#include "frontend/SelectedCharacter.h"
#include "frontend/UpgradePoints.h"
#include "levels/PostLevelPopUp.h"
#include "levels/arena/GameManagerFightMode.h"
#include "motorbike/BikeControl.h"
#include "platform/animation/AnimationStateMachine.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/ui/Text.h"
#include "ArenaRun.h"

namespace outrider::testing {
namespace {

// The count is process-wide: every test sets the one it needs and puts back the default.
class ChosenCount {
 public:
  // Declare this before the ArenaRun: the count is then set when the scene loads, and the default
  // returns only after the run has been torn down.
  explicit ChosenCount(int count) { NumberOfEnemies::selectedNumberOfEnemies = count; }
  ~ChosenCount() { NumberOfEnemies::selectedNumberOfEnemies = 8; }
};

// Works as ChosenCount does, for the rider: the id is process-wide, and 1 is put back at the end
// so later tests start from the default.
class ChosenRider {
 public:
  explicit ChosenRider(int id) { SelectedCharacter::characterID = id; }
  ~ChosenRider() { SelectedCharacter::characterID = 1; }
};

struct Arena {
  std::string map;
  int enemies;
};
// Makes GoogleTest print a case as, for example, FightMap_12.
void PrintTo(const Arena& arena, std::ostream* out) { *out << arena.map << "_" << arena.enemies; }

class Arenas : public ::testing::TestWithParam<Arena> {};

TEST_P(Arenas, PutTheChosenMixOfEnemiesOnTheMeshInsideTheWalls) {
  ChosenCount chosen(GetParam().enemies);
  ArenaRun run(GetParam().map);
  // Half a second lets the enemies appear and settle on the mesh before they are counted.
  run.player().wait(0.5f);
  auto& manager = run.manager<GameManagerFightMode>();
  // Both ranged and melee enemies carry EnemyHealth, so this list is the whole crowd; the AI types
  // tell the two apart below.
  const auto enemies = run.all<EnemyHealth>();
  const std::string total = std::to_string(GetParam().enemies);
  ASSERT_EQ(enemies.size(), static_cast<size_t>(GetParam().enemies));
  EXPECT_EQ(manager.enemiesText->text, "Enemies " + total + "/" + total);
  EXPECT_FALSE(run.all<EnemyAI>().empty()) << "ranged enemies";
  EXPECT_FALSE(run.all<EnemyMeleeAIBasic>().empty()) << "melee enemies";
  for (EnemyHealth* enemy : enemies) {
    const glm::vec3 at = enemy->transform().position();
    EXPECT_TRUE(enemy->object().find<NavigationAgent>()->isOnNavMesh()) << at.x << ", " << at.z;
    // The larger of the two distances is tested, so the bound is a square: (45, -10) is inside and
    // (10, -47) is not.
    EXPECT_LT(std::max(std::abs(at.x), std::abs(at.z)), 46.0f) << "inside the arena";
  }
  EXPECT_EQ(manager.energyManager->energyAmount, 100.0f);
  EXPECT_TRUE(manager.music && manager.music->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Shipped, Arenas,
                         ::testing::Values(Arena{"FightMap", 4}, Arena{"FightMap", 12}, Arena{"FightMap2", 8},
                                           Arena{"FightMap2", 12}),
                         [](const auto& info) { return info.param.map + "_" + std::to_string(info.param.enemies); });

TEST(FightArena, EnteredWithoutTheMenuItHoldsEightEnemies) {
  // No count is chosen here on purpose. The eight comes from the default, which holds because
  // ChosenCount puts it back after every test that changes it.
  ArenaRun run("FightMap");
  run.player().wait(0.1f);
  EXPECT_EQ(run.all<EnemyHealth>().size(), 8u);
  EXPECT_EQ(run.manager<GameManagerFightMode>().enemiesText->text, "Enemies 8/8");
}

TEST(FightArena, TheScriptedPlayerWinsTheYardWithFourRestartsWithFourAndLeavesToTheEnemyCount) {
  ChosenCount chosen(4);
  // A seed the scripted player wins on; which fights it loses moves with every change to the yard.
  ArenaRun run("FightMap2", 3);
  // This pointer belongs to the first load of the scene. After the restart the manager is fetched
  // anew and this one must not be used.
  auto* manager = &run.manager<GameManagerFightMode>();
  // Stops the player on a loss as well as on a win, so a lost fight fails soon instead of running
  // to the timeout.
  run.player().endWhen([&] { return manager->isGameOver || manager->levelCompleted; });
  std::vector<std::string> counts;
  // The text is noted only when it changes, which turns many frames into one entry per defeat.
  run.player().eachFrame([&] {
    if (counts.empty() || counts.back() != manager->enemiesText->text) counts.push_back(manager->enemiesText->text);
  });
  Fighting fighting;
  // The open court round the start is the ground held; the enemies come to it.
  fighting.ground = manager->respawnPoint;
  fighting.timeoutSeconds = 150.0f;
  ASSERT_TRUE(run.player().fight([&] { return run.standing<EnemyHealth>(); }, fighting))
      << "energy " << manager->energyManager->energyAmount << ", " << manager->enemiesText->text;
  // The last text is added by hand because the player stops before the per-frame hook has noted
  // it. The expected list holds "Enemies 0/4" just once, so the hook must not record it too.
  counts.push_back(manager->enemiesText->text);
  EXPECT_EQ(counts, (std::vector<std::string>{"Enemies 4/4", "Enemies 3/4", "Enemies 2/4", "Enemies 1/4",
                                              "Enemies 0/4"}));
  EXPECT_TRUE(manager->levelCompleted);
  EXPECT_FALSE(manager->isGameOver);
  EXPECT_FALSE(run.shown("Hud/Control"));
  EXPECT_FALSE(run.shown("Hud/EnergyBar"));
  // Both hooks are cleared before going on. The end condition is still true and would cut the
  // waits below short, and the frame hook reads a manager that the restart destroys.
  run.player().eachFrame({});
  run.player().endWhen({});
  // The two waits bracket the delay: at 1.4 s the panel must still be hidden, at 1.6 s it must be
  // up.
  run.player().wait(1.4f);
  EXPECT_FALSE(run.shown("LevelComplete"));
  run.player().wait(0.2f);
  EXPECT_TRUE(run.shown("LevelComplete")) << "1.5 s after the last defeat";
  EXPECT_EQ(run.writtenKeys(), std::set<std::string>{"Points"}) << "an arena unlocks nothing";
  EXPECT_EQ(run.stored("Points"), 440) << "400 for the arena, 10 for each of the 4 enemies";
  EXPECT_EQ(manager->pointsEarnedText->text, "+440 UPGRADE POINTS");
  EXPECT_TRUE(run.shown("LevelComplete/Dim/Card/Earned"));
  ASSERT_TRUE(run.player().closeAdvert());
  EXPECT_EQ(run.runtime().findByPath("LevelComplete/Dim/Card/Next"), nullptr) << "restart and menu only";

  // Restart pressed twice, then menu: one reload, with four enemies again.
  ASSERT_TRUE(run.player().tap("LevelComplete/Dim/Card/Restart"));
  // The results of this tap and the next are ignored, since the first tap may have left nothing to
  // press. What counts is that one reload follows and the menu does not win.
  run.player().tap("LevelComplete/Dim/Card/Restart");
  run.player().tap("LevelComplete/Dim/Card/Menu");
  EXPECT_TRUE(run.shown("Loading"));
  // Leaving takes about a second behind the loading overlay, so 1.1 s is just past it.
  run.player().wait(1.1f);
  EXPECT_EQ(run.scene(), "FightMap2");
  EXPECT_EQ(run.runtime().events().recorded("scene.loaded").size(), 2u);
  run.playOn();
  EXPECT_EQ(run.all<EnemyHealth>().size(), 4u);
  EXPECT_EQ(run.manager<GameManagerFightMode>().enemiesText->text, "Enemies 4/4");

  // The next win's menu button goes to the enemy-number screen.
  for (EnemyHealth* enemy : run.all<EnemyHealth>()) enemy->TakeDamage(100000);
  // The enemies were struck down directly, without a fight, and 1.6 s again passes the delay
  // before the panel.
  run.player().wait(1.6f);
  run.player().closeAdvert();
  ASSERT_TRUE(run.player().tap("LevelComplete/Dim/Card/Menu"));
  run.player().wait(1.1f);
  EXPECT_EQ(run.scene(), "EnemyNumSelectFightMode");
  // Each win pays 400 + 4 x 10 = 440, so two make 880.
  EXPECT_EQ(run.stored("Points"), 880) << "the second win adds to the first";
  EXPECT_EQ(run.writtenKeys(), std::set<std::string>{"Points"});
}

TEST(FightArena, APlayerWhoNeverFightsTwelveEnemiesLosesAndRestartsTheSameMap) {
  ChosenCount chosen(12);
  ArenaRun run("FightMap");
  auto& manager = run.manager<GameManagerFightMode>();
  run.player().endWhen([&] { return manager.isGameOver; });
  // The two minutes are only an upper limit, as the end condition stops the wait at the loss. The
  // assertion after it tells a real loss from time running out.
  run.player().wait(120.0f);
  ASSERT_TRUE(manager.isGameOver);
  EXPECT_TRUE(manager.energyManager->outOfEnergy);
  EXPECT_FALSE(manager.levelCompleted);
  EXPECT_FALSE(run.shown("Hud"));
  // The game is still over, so the condition has to go or the next wait would end at once.
  run.player().endWhen({});
  run.player().wait(1.6f);
  EXPECT_TRUE(run.shown("GameOver"));
  run.player().closeAdvert();
  ASSERT_TRUE(run.player().tap("GameOver/Dim/Card/Restart"));
  run.player().wait(1.1f);
  EXPECT_EQ(run.scene(), "FightMap");
  run.playOn();
  // Twelve again: the count is held outside the scene and outlives the reload.
  EXPECT_EQ(run.all<EnemyHealth>().size(), 12u);
  EXPECT_TRUE(run.runtime().events().recorded("store.write").empty());
}

class ArenaEnds : public ::testing::TestWithParam<std::string> {};

// Either map, either ending: the rider chosen on the character screen stands
// beside the panel in the rider's own view, cheering a win, crying a loss.
TEST_P(ArenaEnds, TheChosenRiderCheersAWinAndCriesALoss) {
  // Rider 2 is the one named RiderTeal below. It is not the default, so a panel that ignored the
  // choice would show the wrong rider.
  ChosenRider teal(2);
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    // Each ending gets a fresh run, so the points stored by the win cannot show up in the loss,
    // which expects none.
    ArenaRun run(GetParam());
    run.player().wait(0.2f);
    auto& manager = run.manager<GameManagerFightMode>();
    // Checked first because both are dereferenced further down.
    ASSERT_TRUE(manager.postLevelPopUp && manager.pointsEarnedText);
    PostLevelPopUp& popUp = *manager.postLevelPopUp;
    ASSERT_TRUE(popUp.character);
    EXPECT_FALSE(popUp.character->isInPlay()) << "hidden during play";
    if (won)
      for (EnemyHealth* enemy : run.all<EnemyHealth>()) enemy->TakeDamage(100000);
    else
      manager.energyManager->LoseEnergy(1000.0f);
    ASSERT_EQ(won ? manager.levelCompleted : manager.isGameOver, true);
    run.player().wait(1.6f);
    EXPECT_TRUE(run.shown(won ? "LevelComplete" : "GameOver"));
    EXPECT_EQ(popUp.character->name(), "RiderTeal");
    EXPECT_TRUE(popUp.character->isInPlay());
    EXPECT_TRUE(run.shown("PostLevelPopUp/CameraPostLevel"));
    EXPECT_FALSE(run.shown("Fade")) << "the rider's view is not veiled";
    EXPECT_FALSE(manager.bikeControl->object().findChild("Dashboard")->isInPlay());
    // A loss's tears wait for the camera to draw back.
    AnimationStateMachine& pose = *popUp.character->find<AnimationStateMachine>();
    // At 1.6 s a win is already in its cheer, while a loss must be in neither pose yet; the next
    // line rules out tears that come too early.
    EXPECT_EQ(pose.currentStateName() == "Cute", won);
    EXPECT_NE(pose.currentStateName(), "Cry");
    run.player().wait(3.0f);  // the 2 s move, then the fade into tears
    EXPECT_EQ(pose.currentStateName(), won ? "Cute" : "Cry");
    // With the default eight enemies a win pays 400 + 8 x 10 = 480, the same figure the panel
    // shows.
    EXPECT_EQ(run.stored("Points"), won ? upgrade_points::forCompletedLevel(8) : 0);
    EXPECT_EQ(manager.pointsEarnedText->text, won ? "+480 UPGRADE POINTS" : "+0 UPGRADE POINTS");
    EXPECT_EQ(run.writtenKeys().size(), won ? 1u : 0u) << "a loss writes nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ArenaEnds, ::testing::Values("FightMap", "FightMap2"),
                         [](const auto& info) { return info.param; });

TEST(FightArena, ThePauseMenuLeavesForTheEnemyCountAfterARealSecond) {
  ArenaRun run("FightMap2");
  ASSERT_TRUE(run.player().tap("Hud/Menu"));
  EXPECT_TRUE(run.shown("PauseMenu"));
  ASSERT_TRUE(run.player().tap("PauseMenu/Dim/Card/Menu"));
  // The pause has stopped game time, so the way out must count real time or this wait would never
  // see the menu.
  run.player().wait(1.1f);
  EXPECT_EQ(run.scene(), "EnemyNumSelectFightMode");
}

TEST(FightMenus, TheChosenCountSurvivesBackingOutAndReachesTheMap) {
  // Starts from 8, so the 12 found later can only have come from the tapped card.
  ChosenCount chosen(8);
  ArenaRun run("EnemyNumSelectFightMode");
  ASSERT_TRUE(run.player().tap("Menu/Enemies12"));
  run.player().wait(0.1f);
  ASSERT_EQ(run.scene(), "MapSelectFightMode");
  run.playOn();
  ASSERT_TRUE(run.player().tap("Menu/Back"));
  run.player().wait(0.1f);
  ASSERT_EQ(run.scene(), "EnemyNumSelectFightMode");
  EXPECT_EQ(NumberOfEnemies::selectedNumberOfEnemies, 12);
  run.playOn();
  ASSERT_TRUE(run.player().tap("Menu/Back"));
  run.player().wait(0.1f);
  EXPECT_EQ(run.scene(), "GameMode") << "the mode menu, not the main menu";

  // Each card is tried in a run of its own that starts at the map screen. The twelve was chosen in
  // the earlier run and arrives because the count belongs to the process, not to a scene.
  for (const auto& [card, map] : {std::pair{"Menu/FightMap", "FightMap"}, std::pair{"Menu/FightMap2", "FightMap2"}}) {
    ArenaRun maps("MapSelectFightMode");
    ASSERT_TRUE(maps.player().tap(card));
    maps.player().wait(0.1f);
    EXPECT_EQ(maps.scene(), map);
    maps.playOn();
    EXPECT_EQ(maps.all<EnemyHealth>().size(), 12u);
  }
}

TEST(FightMenus, AMapCardShowsTheLoadingOverlayBeforeTheArenaLoads) {
  ArenaRun run("MapSelectFightMode");
  run.runtime().findComponent<MapSelectFightModeController>()->PlayFightMap2();
  // No frame has run since the call, so the overlay must go up at once while the menu is still the
  // loaded scene.
  EXPECT_TRUE(run.shown("LoadingScreen"));
  EXPECT_EQ(run.scene(), "MapSelectFightMode");
}

TEST(FightMenus, TheEnemyNumberScreenRestoresTimeLeftStoppedByAPause) {
  ArenaRun run("FightMap");
  run.runtime().setTimeScale(0.0f);  // the pause panel's way out leaves it at 0
  run.runtime().loadScene("EnemyNumSelectFightMode");
  run.playOn();
  // Without this reset the zero would carry over into the menu and into the next arena, since
  // loading a scene does not restore it here.
  EXPECT_EQ(run.runtime().time().timeScale, 1.0f);
}

TEST(FightMenus, EveryCountCardSetsItsCount) {
  for (int count : {4, 8, 12}) {
    // Zero matches none of the cards. Starting from 8 would let the middle card pass even if it
    // did nothing.
    ChosenCount chosen(0);
    ArenaRun run("EnemyNumSelectFightMode");
    ASSERT_TRUE(run.player().tap("Menu/Enemies" + std::to_string(count)));
    EXPECT_EQ(NumberOfEnemies::selectedNumberOfEnemies, count);
  }
}

}  // namespace
}  // namespace outrider::testing
