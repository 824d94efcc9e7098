#pragma once
// The key-value store as a runtime service: opened on first use in the data
// folder of the run (in memory when there is none), every write and save
// recorded in the event log.

#include <memory>

#include "platform/core/RuntimeService.h"
#include "platform/store/KeyValueStore.h"

namespace outrider {

class StoreService : public RuntimeService {
 public:
  explicit StoreService(Runtime& runtime);
  KeyValueStore& store() { return *store_; }

 private:
  std::unique_ptr<KeyValueStore> store_;
};

}  // namespace outrider
