/*
 * Plays short timed runs in a test scene and checks what the HUD shows, what reaches the store and
 * when an advert is asked for. A test first calls load, which takes the manager type, overrides
 * for its fields and a callback that fills the store beforehand. One frame then lets the scene
 * start, and seconds() drives the countdown whose last tick ends the run, stores the results and
 * opens the game-over panel. Values set straight on the manager, such as score, have to be in
 * place before that last tick, because the results are worked out there.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/ads/HouseAdsService.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneDataError.h"
#include "PointRunFixture.h"

namespace outrider::testing {
namespace {

class PointRunManagerTest : public PointRunFixture {};

TEST_F(PointRunManagerTest, TheCountdownShowsEverySecondAndEndsOnTheTickThatShowsZero) {
  load({});
  frames(1);
  EXPECT_EQ(shown("Hud/Time"), "60");
  seconds(1.0f);
  EXPECT_EQ(shown("Hud/Time"), "59");
  seconds(58.0f);
  EXPECT_EQ(shown("Hud/Time"), "1");
  // With 1 on the clock the run is still on. It ends on the very tick that brings the display to
  // 0, not one second later.
  EXPECT_FALSE(manager().isGameOver());
  EXPECT_FALSE(active("Hud/GameOver"));
  seconds(1.0f);
  EXPECT_EQ(shown("Hud/Time"), "0");
  EXPECT_TRUE(manager().isGameOver());
  EXPECT_TRUE(active("Hud/GameOver"));
  seconds(5.0f);  // the countdown stopped: never a negative time
  EXPECT_EQ(shown("Hud/Time"), "0");
  // One recorded call for each of the 60 ticks. The five seconds past zero add none, so the tick
  // itself has stopped and is not merely ignored.
  EXPECT_EQ(runtime().events().recorded("call").size(), 60u);
}

TEST_F(PointRunManagerTest, EachRunCountsDownFromItsOwnStartValue) {
  struct Case {
    const char* manager;
    Json fields;
    int start;
  };
  // The first two cases give no timeInGame and so pin the defaults, 60 and 90. The third overrides
  // the default from scene data.
  for (const Case& c : {Case{"GameManager", Json::object(), 60}, Case{"GameManagerIslands", Json::object(), 90},
                        Case{"GameManager", {{"timeInGame", 12}}, 12}}) {
    SCOPED_TRACE(std::string(c.manager) + " " + std::to_string(c.start));
    load({.manager = c.manager, .managerFields = c.fields});
    frames(1);
    EXPECT_EQ(shown("Hud/Time"), std::to_string(c.start));
    EXPECT_EQ(manager().startTime(), c.start);
    // Stops one tick short of the end: with a start of 12, eleven seconds leave 1 on the clock and
    // the twelfth ends the run.
    seconds(static_cast<float>(c.start) - 1.0f);
    EXPECT_FALSE(manager().isGameOver());
    seconds(1.0f);
    EXPECT_TRUE(manager().isGameOver());
  }
}

TEST_F(PointRunManagerTest, ATimedPickupAddsPointsAndSecondsAndRestartsThePopUp) {
  load({});
  frames(1);
  // The cast is unchecked, so the loaded scene has to hold a GameManager. It is needed because
  // AddScore differs by type: points and seconds here, points alone in GameManagerIslands.
  auto& run = static_cast<GameManager&>(manager());
  auto* popUp = runtime().findByPath("Hud/PopUp")->find<ClipPlayer>();
  auto* chime = runtime().findByName("Chime")->find<AudioSource>();
  run.AddScore(100, 5);
  EXPECT_EQ(shown("Hud/Score"), "100");
  EXPECT_EQ(shown("Hud/Time"), "65");
  EXPECT_EQ(shown("Hud/PopUp/Points"), "+100");
  EXPECT_EQ(shown("Hud/PopUp/Seconds"), "+5 Time");
  EXPECT_TRUE(popUp->isPlaying());
  EXPECT_TRUE(chime->isPlaying());
  // Half a second takes the clip past 0.4 s, so a time below 0.01 after the next pickup can only
  // come from a restart. It is also too short for a tick, which is why the clock goes from 65
  // straight to 68.
  seconds(0.5f);
  EXPECT_GT(popUp->time(), 0.4f);
  run.AddScore(250, 3);  // the pop-up starts over, the values are the latest pickup's
  EXPECT_LT(popUp->time(), 0.01f);
  EXPECT_EQ(shown("Hud/Score"), "350");
  EXPECT_EQ(shown("Hud/Time"), "68");
  EXPECT_EQ(shown("Hud/PopUp/Points"), "+250");
  EXPECT_EQ(shown("Hud/PopUp/Seconds"), "+3 Time");
  seconds(1.0f);
  EXPECT_EQ(shown("Hud/Time"), "67");  // the countdown goes on from the extended time
}

TEST_F(PointRunManagerTest, AnIslandsPickupAddsPointsOnlyAndTheRunHasNoTimeLine) {
  // Asks the registry, not an instance: the islands type registers no dynamicTimeText field, while
  // the timed type does. No scene is needed for this.
  EXPECT_EQ(ComponentRegistry::instance().find("GameManagerIslands")->field("dynamicTimeText"), nullptr);
  EXPECT_NE(ComponentRegistry::instance().find("GameManager")->field("dynamicTimeText"), nullptr);
  load({.manager = "GameManagerIslands"});
  frames(1);
  auto& run = static_cast<GameManagerIslands&>(manager());
  run.AddScore(100);
  run.AddScore(100);
  EXPECT_EQ(shown("Hud/Score"), "200");
  EXPECT_EQ(shown("Hud/PopUp/Points"), "+100");
  // The seconds line stays empty because an islands pickup has no time to announce.
  EXPECT_EQ(shown("Hud/PopUp/Seconds"), "");
  EXPECT_EQ(shown("Hud/Time"), "90");
  EXPECT_EQ(run.timeInGame, 90);
}

TEST_F(PointRunManagerTest, OnlyABetterScoreIsStoredAndThePanelShowsScoreAndBest) {
  // One row is one finished run. The columns give the manager and its store key, the value stored
  // beforehand, the score reached, the best expected on the panel and whether a write is expected.
  struct Case {
    const char* manager;
    const char* key;
    int stored;  // -1: nothing stored yet
    int score;
    int best;
    bool written;
  };
  // The rows cover a lower, an equal and a higher stored value. Equal counts as not better: 300
  // against 300 writes nothing.
  const Case cases[] = {
      {"GameManager", "highscore", -1, 0, 0, false},  // a first run scoring nothing writes nothing
      {"GameManager", "highscore", 300, 300, 300, false},
      {"GameManager", "highscore", 200, 300, 300, true},
      {"GameManager", "highscore", 500, 300, 500, false},
      {"GameManagerIslands", "highscoreIslands", 200, 300, 300, true},
      {"GameManagerIslands", "highscoreIslands", 300, 300, 300, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.manager) + " stored " + std::to_string(c.stored) + " score " +
                 std::to_string(c.score));
    // A two-second countdown keeps each case short, and the callback fills the store before the
    // scene starts.
    load({.manager = c.manager, .managerFields = {{"timeInGame", 2}}}, [&](KeyValueStore& store) {
      if (c.stored >= 0) store.writeInt(c.key, c.stored);
      // The other run's best must not count.
      store.writeInt(std::string(c.key) == "highscore" ? "highscoreIslands" : "highscore", 9999);
    });
    // Counted after load, so that filling the store beforehand is not mistaken for a write by the
    // run.
    const size_t writesBefore = storeWrites(c.key).size();
    frames(1);
    // Set directly instead of through AddScore, so that a row can use any score, 0 included,
    // without changing the clock or the pop-up.
    manager().score = c.score;
    seconds(2.0f);
    ASSERT_TRUE(manager().isGameOver());
    EXPECT_EQ(shown("Hud/GameOver/Score"), std::to_string(c.score));
    EXPECT_EQ(shown("Hud/GameOver/Best"), std::to_string(c.best));
    // In the first row nothing was stored or written, so a missing key has to read as 0 here.
    EXPECT_EQ(StoreService::of(runtime()).readInt(c.key), c.best);
    const auto writes = storeWrites(c.key);
    ASSERT_EQ(writes.size() - writesBefore, c.written ? 1u : 0u);
    if (c.written) {
      EXPECT_EQ(writes.back()["key"], c.key);
      EXPECT_EQ(writes.back()["value"], c.score);
    }
  }
}

// A store that cannot be kept (here its data folder is a file, which fails for
// root as well): a better score is neither written nor shown as the best.
TEST_F(PointRunManagerTest, ABetterScoreTheStoreCannotKeepIsNotShownAsTheBest) {
  // A plain file takes the path the store wants as its folder, so nothing can be saved below it.
  write("data", "a file where the data folder should be");
  ::testing::internal::CaptureStderr();
  auto store = KeyValueStore::open(root_ / "data");
  ::testing::internal::GetCapturedStderr();
  ASSERT_FALSE(store->keepsWrites());
  // The store still holds the 200 in memory for this session, so the run has a best to compare
  // with even though nothing reaches the disk.
  load({.managerFields = {{"timeInGame", 2}}}, [](KeyValueStore& s) { s.writeInt("highscore", 200); },
       std::move(store));
  const size_t writesBefore = storeWrites("highscore").size();
  frames(1);
  manager().score = 300;
  seconds(2.0f);
  ASSERT_TRUE(manager().isGameOver());
  EXPECT_EQ(shown("Hud/GameOver/Score"), "300");
  // 300 beats 200 but could not be kept, so the panel stays with the best that the store really
  // holds.
  EXPECT_EQ(shown("Hud/GameOver/Best"), "200");
  EXPECT_EQ(storeWrites("highscore").size(), writesBefore);
}

TEST_F(PointRunManagerTest, EveryFinishedRunAddsATenthOfItsScoreToTheUpgradePoints) {
  // Earned points are the score divided by ten, rounded down: 95 gives 9, and 1990 + 300 / 10
  // gives 2020. In the last row the balance stops at the largest int, yet the text still names the
  // full 30 earned.
  struct Case {
    int stored;  // -1: no balance stored yet
    int score;
    int balance;
    const char* shownText;
  };
  const Case cases[] = {
      {-1, 0, 0, "+0 UPGRADE POINTS"},
      {-1, 95, 9, "+9 UPGRADE POINTS"},
      {1990, 300, 2020, "+30 UPGRADE POINTS"},
      {std::numeric_limits<int>::max() - 5, 300, std::numeric_limits<int>::max(), "+30 UPGRADE POINTS"},  // stops, no wrap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored) + " score " + std::to_string(c.score));
    load({.managerFields = {{"timeInGame", 2}}}, [&](KeyValueStore& store) {
      if (c.stored >= 0) store.writeInt("Points", c.stored);
    });
    frames(1);
    manager().score = c.score;
    seconds(2.0f);
    ASSERT_TRUE(manager().isGameOver());
    EXPECT_EQ(StoreService::of(runtime()).readInt("Points"), c.balance);
    EXPECT_EQ(shown("Hud/GameOver/Earned"), c.shownText);
  }
}

TEST_F(PointRunManagerTest, ARestartedRunEarnsAgainWhenItEndsAgain) {
  load({.managerFields = {{"timeInGame", 1}}});
  frames(1);
  manager().score = 200;
  seconds(1.2f);
  ASSERT_TRUE(manager().isGameOver());
  manager().RestartGame();
  // Set after RestartGame, which puts the score back to 0 and would wipe an earlier value.
  manager().score = 100;
  seconds(1.2f);
  ASSERT_TRUE(manager().isGameOver());
  // 200 / 10 from the first run plus 100 / 10 from the second makes 30, stored in two writes, one
  // for each end.
  EXPECT_EQ(StoreService::of(runtime()).readInt("Points"), 30);
  EXPECT_EQ(storeWrites("Points").size(), 2u);
}

TEST_F(PointRunManagerTest, RestartPlaysAgainInPlaceFromTheSceneStartValue) {
  load({.managerFields = {{"timeInGame", 3}}}, [](KeyValueStore& store) { store.writeInt("highscore", 150); });
  frames(1);
  auto& run = static_cast<GameManager&>(manager());
  run.AddScore(100, 5);
  run.AddScore(100, 5);
  // The start value 3 plus two pickups of 5 seconds gives 13 ticks until the run ends.
  seconds(13.0f);
  ASSERT_TRUE(run.isGameOver());
  EXPECT_EQ(StoreService::of(runtime()).readInt("highscore"), 200);
  // Taken after the game over, which asks for an advert itself, so that any later difference would
  // come from the restart.
  const size_t asks = advertAsks();

  run.RestartGame();
  EXPECT_FALSE(run.isGameOver());
  EXPECT_EQ(shown("Hud/Time"), "3");  // the scene's own start value, not 60
  EXPECT_EQ(shown("Hud/Score"), "0");
  EXPECT_FALSE(active("Hud/GameOver"));
  EXPECT_EQ(advertAsks(), asks);  // no advert on restart
  EXPECT_EQ(runtime().activeSceneName(), "Run");
  seconds(1.0f);
  EXPECT_EQ(shown("Hud/Time"), "2");
  // Adding 0 seconds leaves the clock at 2, so the next two seconds end the run.
  run.AddScore(150, 0);
  seconds(2.0f);
  ASSERT_TRUE(run.isGameOver());
  // 150 against the 200 of the first run: not better.
  EXPECT_EQ(shown("Hud/GameOver/Best"), "200");
  EXPECT_EQ(StoreService::of(runtime()).readInt("highscore"), 200);
}

TEST_F(PointRunManagerTest, EveryGameOverAsksForAnAdvertAndARunWithoutTheManagerPlaysOn) {
  load({.managerFields = {{"timeInGame", 1}}});
  frames(1);
  seconds(1.0f);  // the advert has loaded by the end of the run
  EXPECT_EQ(logged("ad.show"), 1u);
  // The player closes the advert (its close button comes after a wait), then restarts.
  seconds(6.0f);
  // The close has to be accepted here; the six seconds before it cover the wait for the button.
  ASSERT_TRUE(runtime().service<HouseAdsService>().pressClose());
  manager().RestartGame();
  seconds(1.0f);
  EXPECT_TRUE(manager().isGameOver());
  EXPECT_EQ(logged("ad.show"), 2u);

  // The same run in a scene without adverts: the end of the run must not depend on finding the
  // advert manager.
  load({.managerFields = {{"timeInGame", 1}}, .withAdverts = false});
  frames(1);
  seconds(1.0f);
  EXPECT_TRUE(manager().isGameOver());
  EXPECT_TRUE(active("Hud/GameOver"));
  EXPECT_EQ(advertAsks(), 0u);
}

TEST_F(PointRunManagerTest, TheMenuButtonShowsTheLoadingOverlayAsksForAnAdvertAndLeavesOneSecondLater) {
  for (const char* type : {"GameManager", "GameManagerIslands"}) {
    SCOPED_TRACE(type);
    load({.manager = type});
    frames(1);
    seconds(2.0f);
    const std::string time = shown("Hud/Time");
    const size_t asks = advertAsks();
    // Called by its registered name, so the test also fails if that name changes.
    runtime().callOperation(manager(), "OnClickMenuButtonHUD");
    EXPECT_TRUE(active("Loading"));
    EXPECT_EQ(advertAsks(), asks + 1);
    // 0.9 s and then 0.2 s lie on either side of the one-second delay: no load is requested at 0.9
    // s, and exactly one has been by 1.1 s.
    seconds(0.9f);
    EXPECT_EQ(shown("Hud/Time"), time);  // the countdown stopped
    EXPECT_EQ(logged("scene.load-requested"), 0u);
    seconds(0.2f);
    const auto requested = runtime().events().recorded("scene.load-requested");
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0]["scene"], "GameMode");
    EXPECT_EQ(runtime().activeSceneName(), "GameMode");
  }
}

// Counters held at the ends of an int however far a run pushes them, and data
// that would start them past the stated limits is refused with its field.
TEST_F(PointRunManagerTest, CountsNeverWrapAndDataStaysWithinTheLimits) {
  load({});
  frames(1);
  auto& run = static_cast<GameManager&>(manager());
  // Written straight into the fields, since scene data with such values is refused, as the end of
  // this test shows.
  run.timeInGame = std::numeric_limits<int>::max();
  run.score = std::numeric_limits<int>::max() - 1;
  // Both sums would pass the largest int, the score by 99 and the time by 5, and both stop at it.
  run.AddScore(100, 5);
  EXPECT_EQ(run.timeInGame, std::numeric_limits<int>::max());
  EXPECT_EQ(run.score, std::numeric_limits<int>::max());
  run.timeInGame = std::numeric_limits<int>::min();
  // One less than the smallest int does not exist, so the time stays put. A time below zero also
  // ends the run, so the check is not for exactly 0.
  run.DecreaseTime();
  EXPECT_EQ(run.timeInGame, std::numeric_limits<int>::min());
  EXPECT_TRUE(run.isGameOver());

  RunScene tooLong;
  tooLong.managerFields = {{"timeInGame", std::numeric_limits<int>::min()}};
  // The limits are checked while the scene loads, so the error comes out of load itself and no
  // frame is needed.
  try {
    load(tooLong);
    FAIL() << "a countdown of -2^31 seconds was accepted";
  } catch (const SceneDataError& error) {
    // The message has to name the component, the field and the permitted range, so that whoever
    // edits the scene can find the entry.
    EXPECT_NE(std::string(error.what()).find("field 'GameManager.timeInGame': must be from -1000000 to 1000000"),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace outrider::testing
