// Walks the game's own buttons from the first scene, in the real scenes: every
// button is pressed on a fresh copy of its scene, and every scene a button (or
// a timed hand-over, like the splash) loads must exist, or be one of the mode
// scenes still to come listed here. Every scene of the game must be reached.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "audio/MusicManager.h"
#include "frontend/AdMobManager.h"
#include "frontend/SelectedCharacter.h"
#include "levels/PostLevelPopUp.h"
#include "platform/core/Runtime.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Button.h"

namespace outrider {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets";
constexpr const char* kFirstScene = "ConsentCheck";

// Scenes for trying things out, not part of the game's flow.
const std::set<std::string> kTryOutScenes = {"Example", "Showcase", "TestTrack", "PostLevel", "EnemyLab",
                                             "WeaponRange"};

bool sceneExists(const std::string& name) { return std::filesystem::exists(kAssets / "scenes" / (name + ".json")); }

// Every level open, as for a player who has won them all: the key of a mission
// level is its scene name, that of a transport level what follows "Level".
void unlockEveryLevel(KeyValueStore& store) {
  for (const auto& entry : std::filesystem::directory_iterator(kAssets / "scenes")) {
    const std::string name = entry.path().stem().string();
    if (name.rfind("Levelw", 0) == 0) store.writeInt(name, 1);
    if (name.rfind("Level", 0) == 0 && name.size() > 5) store.writeInt(name.substr(5), 1);
  }
}

// A fresh run of one scene with no consent answer yet and every level open.
class Probe {
 public:
  explicit Probe(const std::string& scene) : runtime_(RuntimeConfig{kAssets, {}, 1, true}) {
    runtime_.events().keepInMemory(true);
    runtime_.addService(std::make_unique<StoreService>(runtime_, KeyValueStore::openInMemory()));
    unlockEveryLevel(StoreService::of(runtime_));
    runtime_.loadScene(scene);
    runtime_.frame(kFrame);
  }
  ~Probe() {
    AdMobManager::hasUserConsentForPersonalizedAds = false;
    SelectedCharacter::characterID = 1;
    MusicManager::musicEnabled = true;
  }
  std::vector<Button*> buttons() const {
    std::vector<Button*> found;
    for (const auto& object : runtime_.allObjects())
      if (!object->isDestroyed())
        if (Button* button = object->find<Button>()) found.push_back(button);
    return found;
  }
  // The first scene asked for within `seconds`, or "" for none.
  std::string runFor(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      auto requested = runtime_.events().recorded("scene.load-requested");
      if (!requested.empty()) return requested.front()["scene"];
      runtime_.frame(kFrame);
    }
    return "";
  }

 private:
  static constexpr float kFrame = 1.0f / 60.0f;
  Runtime runtime_;
};

struct Edge {
  std::string from, via, to;
};

TEST(SceneFlow, EveryButtonFromTheFirstSceneLeadsToASceneAndEverySceneIsReached) {
  std::set<std::string> reached;
  std::deque<std::string> toVisit = {kFirstScene};
  std::vector<Edge> edges;
  while (!toVisit.empty()) {
    const std::string scene = toVisit.front();
    toVisit.pop_front();
    if (!reached.insert(scene).second) continue;
    auto follow = [&](const std::string& via, const std::string& to) {
      if (to.empty()) return;
      edges.push_back({scene, via, to});
      if (sceneExists(to)) toVisit.push_back(to);
    };
    follow("(left alone)", Probe(scene).runFor(4.5f));
    const size_t count = Probe(scene).buttons().size();
    for (size_t i = 0; i < count; ++i) {
      Probe probe(scene);
      Button* button = probe.buttons()[i];
      const std::string via = button->object().path();
      button->Click();
      // Long enough for the loading panel's 1.5 s and a point run's way out after its advert.
      follow(via, probe.runFor(2.5f));
    }
  }

  for (const Edge& edge : edges)
    EXPECT_TRUE(sceneExists(edge.to))
        << edge.from << ": " << edge.via << " loads \"" << edge.to << "\", which does not exist";
  for (const auto& entry : std::filesystem::directory_iterator(kAssets / "scenes")) {
    const std::string name = entry.path().stem().string();
    if (!kTryOutScenes.count(name)) {
      EXPECT_TRUE(reached.count(name)) << name << " is never reached from the menus";
    }
  }
  // The two screens that reach each other also have a way in from the menus.
  bool intoRiders = false;
  for (const Edge& edge : edges)
    intoRiders |= edge.to == "CharacterSelect" && edge.from != "WorldSelect";
  EXPECT_TRUE(intoRiders);
  // Every menu below the main menu leads on and back: no dead ends (the main
  // menu's other way out is QUIT).
  const std::map<std::string, size_t> waysOn = {
      {"GameMode", 2}, {"CharacterSelect", 2}, {"WorldSelect", 2}, {"MainGame", 1}, {"Islands", 1}};
  for (const auto& [scene, least] : waysOn) {
    std::set<std::string> leadsTo;
    for (const Edge& edge : edges)
      if (edge.from == scene) leadsTo.insert(edge.to);
    EXPECT_GE(leadsTo.size(), least) << scene;
  }
}

TEST(SceneFlow, TheRiderChosenOnTheCharacterScreenIsTheOneOnThePlatformAfterALevel) {
  for (int nexts : {0, 1, 2}) {
    SCOPED_TRACE(std::to_string(nexts) + " times next");
    Runtime runtime(RuntimeConfig{kAssets, {}, 1, true});
    runtime.addService(std::make_unique<StoreService>(runtime, KeyValueStore::openInMemory()));
    runtime.loadScene("CharacterSelect");
    runtime.frame(1.0f / 60.0f);
    for (int i = 0; i < nexts; ++i) runtime.findByPath("Menu/Next")->find<Button>()->Click();
    std::string onShow;
    for (SceneObject* rider : runtime.findByPath("Riders")->children())
      if (rider->isShown()) onShow += rider->name();
    runtime.findByPath("Menu/Ride")->find<Button>()->Click();
    runtime.frame(1.0f / 60.0f);
    ASSERT_EQ(runtime.activeSceneName(), "WorldSelect");

    runtime.loadScene("PostLevel");
    runtime.frame(1.0f / 60.0f);
    runtime.findByPath("Try/Win")->find<Button>()->Click();
    runtime.frame(1.0f / 60.0f);
    SceneObject* standing = runtime.findByPath("PostLevelPopUp")->find<PostLevelPopUp>()->character.get();
    ASSERT_NE(standing, nullptr);
    EXPECT_EQ(standing->name(), onShow);
    EXPECT_TRUE(standing->isInPlay());
    SelectedCharacter::characterID = 1;
  }
}

}  // namespace
}  // namespace outrider
