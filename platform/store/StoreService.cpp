/*
 * Holds the run's key-value store and a copy of the player's settings read from it. A settings
 * change goes to the store first and is then read back, and the version number moves so that
 * per-frame readers can tell by comparing one integer. Writes and saves reach the event log
 * through an observer attached at construction.
 */
#include "platform/store/StoreService.h"

#include "platform/core/Runtime.h"

namespace outrider {

// The app fills in the data folder (--data-dir or the user's); a runtime made
// without one, as in tests, keeps its store in memory.
StoreService::StoreService(Runtime& runtime)
    : StoreService(runtime, runtime.config().dataDir.empty() ? KeyValueStore::openInMemory()
                                                             : KeyValueStore::open(runtime.config().dataDir)) {}

StoreService::StoreService(Runtime& runtime, std::unique_ptr<KeyValueStore> store)
    : RuntimeService(runtime, ServiceSlot::Store), store_(std::move(store)), settings_(PlayerSettings::read(*store_)) {
  observe();
}

bool StoreService::changeSettings(const PlayerSettings& changed) {
  const bool written = changed.write(*store_);
  // Reading back keeps settings_ equal to what the store returns, even after a failed write; the
  // version moves either way.
  settings_ = PlayerSettings::read(*store_);
  ++settingsVersion_;
  return written;
}

KeyValueStore& StoreService::of(Runtime& runtime) { return runtime.service<StoreService>().store(); }

bool StoreService::takeUnkeptNotice() {
  // While the store keeps writes the notice is not used up.
  if (store_->keepsWrites() || unkeptNoticeTaken_) return false;
  unkeptNoticeTaken_ = true;
  return true;
}

void StoreService::observe() {
  EventLog& events = runtime().events();
  store_->setObserver({
      [&events](std::string_view key, const StoreValue& value) {
        nlohmann::json logged = std::holds_alternative<int>(value) ? nlohmann::json(std::get<int>(value))
                                                                    : nlohmann::json(std::get<std::string>(value));
        events.log("store.write", {{"key", key}, {"value", std::move(logged)}});
      },
      [&events] { events.log("store.save"); },
  });
}

}  // namespace outrider
