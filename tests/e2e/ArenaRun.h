#pragma once
// A fight arena or the training area as it ships, loaded in this process
// with the scripted player riding it through the on-screen buttons.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Runtime.h"
#include "platform/store/StoreService.h"
#include "support/ScriptedPlayer.h"

namespace outrider::testing {

class ArenaRun {
 public:
  explicit ArenaRun(const std::string& scene, uint64_t seed = 1)
      : runtime_(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, seed, true}) {
    runtime_.events().keepInMemory(true);
    runtime_.loadScene(scene);
    player_ = std::make_unique<ScriptedPlayer>(runtime_);
  }
  Runtime& runtime() { return runtime_; }
  ScriptedPlayer& player() { return *player_; }
  // A fresh player for a scene loaded since (a restart, a menu).
  void playOn() { player_ = std::make_unique<ScriptedPlayer>(runtime_); }
  std::string scene() const { return runtime_.activeSceneName(); }

  template <class C>
  C& manager() {
    return *runtime_.findComponent<C>();
  }
  // Components of type C on live objects.
  template <class C>
  std::vector<C*> all() {
    std::vector<C*> found;
    for (const auto& object : runtime_.allObjects())
      if (!object->isDestroyed())
        if (auto* c = object->find<C>()) found.push_back(c);
    return found;
  }
  // Where the shootable things still standing are: what the player aims at.
  template <class C>
  std::vector<glm::vec3> standing() {
    std::vector<glm::vec3> at;
    for (C* c : all<C>())
      if (!c->isDefeated && c->object().isInPlay()) at.push_back(c->transform().position());
    return at;
  }
  int stored(const std::string& key) { return StoreService::of(runtime_).readInt(key, 0); }
  // Every key written to the store since the run began.
  std::set<std::string> writtenKeys() {
    std::set<std::string> keys;
    for (const auto& write : runtime_.events().recorded("store.write")) keys.insert(write["key"].get<std::string>());
    return keys;
  }
  bool shown(const std::string& path) {
    SceneObject* object = runtime_.findByPath(path);
    if (!object) ADD_FAILURE() << "no object " << path;
    return object && object->isInPlay();
  }

 private:
  Runtime runtime_;
  std::unique_ptr<ScriptedPlayer> player_;
};

}  // namespace outrider::testing
