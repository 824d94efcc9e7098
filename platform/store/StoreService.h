#pragma once
// The key-value store as a runtime service: opened on first use in the data
// folder of the run (in memory when there is none), every write and save
// recorded in the event log. Closing at exit flushes it.

#include <memory>

#include "platform/core/Runtime.h"
#include "platform/core/RuntimeService.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/PlayerSettings.h"

namespace outrider {

class StoreService : public RuntimeService {
 public:
  explicit StoreService(Runtime& runtime);
  // Uses this store instead of opening one (tests, tools).
  StoreService(Runtime& runtime, std::unique_ptr<KeyValueStore> store);

  KeyValueStore& store() { return *store_; }

  // The runtime's store, opened now if it is not open yet.
  static KeyValueStore& of(Runtime& runtime);

  // True once per session, and only when the store keeps nothing: whoever
  // tells the player takes it, so they are told once however many scenes ask.
  bool takeUnkeptNotice();

  // The player's choices, read once when the store opens and kept here so
  // that whoever applies them can look every frame without a query.
  const PlayerSettings& settings() const { return settings_; }
  // Stores new choices; those who apply them notice settingsVersion() move.
  bool changeSettings(const PlayerSettings& changed);
  int settingsVersion() const { return settingsVersion_; }
  static const PlayerSettings& settingsOf(Runtime& runtime) { return runtime.service<StoreService>().settings(); }

 private:
  void observe();
  std::unique_ptr<KeyValueStore> store_;
  bool unkeptNoticeTaken_ = false;
  PlayerSettings settings_;
  int settingsVersion_ = 0;
};

}  // namespace outrider
