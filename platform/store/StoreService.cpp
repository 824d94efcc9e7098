#include "platform/store/StoreService.h"

#include "platform/core/Runtime.h"

namespace outrider {

StoreService::StoreService(Runtime& runtime) : RuntimeService(runtime) {
  const auto& dataDir = runtime.config().dataDir;
  store_ = dataDir.empty() ? KeyValueStore::openInMemory() : KeyValueStore::open(dataDir);
  EventLog& events = runtime.events();
  store_->setObserver({[&events](std::string_view key, const StoreValue& value) {
                         nlohmann::json logged = std::holds_alternative<int>(value)
                                                     ? nlohmann::json(std::get<int>(value))
                                                     : nlohmann::json(std::get<std::string>(value));
                         events.log("store.write", {{"key", key}, {"value", logged}});
                       },
                       [&events] { events.log("store.save"); }});
}

}  // namespace outrider
