#pragma once
// A tiny point-run scene in a throw-away assets folder: the manager on
// "GameController", HUD texts, a pop-up with a one-second clip, a chime, the
// game-over panel, the loading overlay and (unless left out) the advertising
// manager. The clock is stepped by hand at 60 frames a second.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/AdMobManager.h"
#include "levels/GameManager.h"
#include "levels/GameManagerIslands.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Text.h"
#include "tests/support/TempFolder.h"

namespace outrider::testing {

using Json = nlohmann::json;

struct RunScene {
  std::string manager = "GameManager";
  Json managerFields = Json::object();  // extra fields, e.g. {"timeInGame": 30}
  bool withAdverts = true;
  Json extraObjects = Json::array();
};

class PointRunFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"scenes", "templates", "animations"}) std::filesystem::create_directories(root_ / folder);
    write("settings.json", R"({"ads": {"interstitialAdUnit": "pub-1/2", "loadSeconds": 0.5}})");
    write("animations/PopUp.json",
          R"({"clips": [{"name": "Show", "length": 1,
                         "tracks": [{"object": "", "property": "scale", "keys": [[0, [0.5, 0.5, 0.5]], [0.2, [1, 1, 1]]]}]}]})");
    write("scenes/GameMode.json", R"({"objects": [{"name": "ModeMenu"}]})");
    AdMobManager::hasUserConsentForPersonalizedAds = false;
  }
  void TearDown() override { runtime_.reset(); }

  void write(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }

  // Writes the scene "Run" and loads it with the given store (a fresh in-memory
  // one by default); runs no frame yet.
  void load(const RunScene& scene, const std::function<void(KeyValueStore&)>& seedStore = {},
            std::unique_ptr<KeyValueStore> store = {}) {
    Json manager = {{"type", scene.manager},
                    {"timeText", "Hud/Time"},
                    {"scoreText", "Hud/Score"},
                    {"dynamicScoreAnim", "Hud/PopUp"},
                    {"dynamicScoreText", "Hud/PopUp/Points"},
                    {"scoreTextGameOver", "Hud/GameOver/Score"},
                    {"highScoreText", "Hud/GameOver/Best"},
                    {"pointsEarnedText", "Hud/GameOver/Earned"},
                    {"gameOverCanvas", "Hud/GameOver"},
                    {"pointRingSound", "Chime"},
                    {"loadingScreen", "Loading"}};
    if (scene.manager == "GameManager") manager["dynamicTimeText"] = "Hud/PopUp/Seconds";
    manager.update(scene.managerFields);
    Json objects = Json::array({
        {{"name", "GameController"}, {"tag", "GameController"}, {"components", {manager}}},
        {{"name", "Hud"},
         {"children",
          {{{"name", "Time"}, {"components", {{{"type", "Text"}}}}},
           {{"name", "Score"}, {"components", {{{"type", "Text"}, {"text", "0"}}}}},
           {{"name", "PopUp"},
            {"components", {{{"type", "ClipPlayer"}, {"animations", "PopUp"}, {"playOnStart", false}}}},
            {"children",
             {{{"name", "Points"}, {"components", {{{"type", "Text"}}}}},
              {{"name", "Seconds"}, {"components", {{{"type", "Text"}}}}}}}},
           {{"name", "GameOver"},
            {"active", false},
            {"children",
             {{{"name", "Score"}, {"components", {{{"type", "Text"}}}}},
              {{"name", "Best"}, {"components", {{{"type", "Text"}}}}},
              {{"name", "Earned"}, {"components", {{{"type", "Text"}}}}}}}}}}},
        {{"name", "Chime"}, {"components", {{{"type", "AudioSource"}, {"clip", "pointRing"}}}}},
        {{"name", "Loading"}, {"active", false}},
    });
    if (scene.withAdverts) objects.push_back({{"name", "AdmobManager"}, {"components", {{{"type", "AdMobManager"}}}}});
    for (const auto& extra : scene.extraObjects) objects.push_back(extra);
    write("scenes/Run.json", Json({{"objects", objects}}).dump());

    runtime_ = std::make_unique<Runtime>(RuntimeConfig{root_, {}, 1, true});
    runtime_->events().keepInMemory(true);
    if (!store) store = KeyValueStore::openInMemory();
    runtime_->addService(std::make_unique<StoreService>(*runtime_, std::move(store)));
    if (seedStore) seedStore(StoreService::of(*runtime_));
    runtime_->loadScene("Run");
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) runtime_->frame(1.0f / 60.0f);
  }
  // Whole seconds of play; the first frame of the scene counts as the start.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

  Runtime& runtime() { return *runtime_; }
  PointRunManager& manager() {
    return *runtime_->findByName("GameController")->find<PointRunManager>();
  }
  std::string shown(const std::string& path) {
    SceneObject* object = runtime_->findByPath(path);
    if (!object) {  // inactive objects are not found by path; walk from the HUD
      for (const auto& owned : runtime_->allObjects())
        if (owned->path() == path) object = owned.get();
    }
    EXPECT_NE(object, nullptr) << path;
    return object ? object->find<Text>()->text : "";
  }
  bool active(const std::string& path) {
    for (const auto& owned : runtime_->allObjects())
      if (owned->path() == path && !owned->isDestroyed()) return owned->isInPlay();
    ADD_FAILURE() << "no object " << path;
    return false;
  }
  size_t logged(const char* event) { return runtime_->events().recorded(event).size(); }
  // Every show or load the advertising manager made: one per ask, plus its own first request.
  size_t advertAsks() { return logged("ad.show") + logged("ad.request"); }
  std::vector<Json> storeWrites() { return runtime_->events().recorded("store.write"); }
  std::vector<Json> storeWrites(const std::string& key) {
    std::vector<Json> found;
    for (const auto& write : storeWrites())
      if (write["key"] == key) found.push_back(write);
    return found;
  }

  TempFolder folder_{"outrider-levels-"};
  std::filesystem::path root_ = folder_.path();
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace outrider::testing
