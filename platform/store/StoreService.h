#pragma once
// The runtime's key-value store: opened on first use from the data folder
// (--data-dir, else the user's data folder); every write and save goes to the
// event log. Closing at exit flushes it.

#include <memory>

#include "platform/core/RuntimeService.h"
#include "platform/store/KeyValueStore.h"

namespace outrider {

class StoreService : public RuntimeService {
 public:
  explicit StoreService(Runtime& runtime);
  // Uses this store instead of opening one (tests, tools).
  StoreService(Runtime& runtime, std::unique_ptr<KeyValueStore> store);

  KeyValueStore& store() { return *store_; }

  // The runtime's store, opened now if it is not open yet.
  static KeyValueStore& of(Runtime& runtime);

 private:
  void observe();
  std::unique_ptr<KeyValueStore> store_;
};

}  // namespace outrider
