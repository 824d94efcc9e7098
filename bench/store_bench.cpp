// The key-value store: every write is its own committed transaction.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/store/KeyValueStore.h"
#include "tests/support/TempFolder.h"

namespace {

using outrider::KeyValueStore;

// A store in a fresh temporary folder, removed afterwards.
class BenchStore {
 public:
  KeyValueStore& operator*() { return *store_; }

 private:
  // The folder is declared before the store, so it exists when open gets its path, and members are
  // destroyed in reverse order, so the store goes before its folder does.
  outrider::testing::TempFolder dir_{"outrider-store-bench-"};
  std::unique_ptr<KeyValueStore> store_ = KeyValueStore::open(dir_.path());
};

void BM_StoreWriteInt(benchmark::State& state) {
  BenchStore store;
  int value = 0;
  // The value grows on each pass, so no write repeats the number already stored.
  for (auto _ : state) (*store).writeInt("highscore", ++value);
}
BENCHMARK(BM_StoreWriteInt)->Unit(benchmark::kMicrosecond);

// Writes spread over many keys, as unlocking level after level does.
void BM_StoreWriteManyKeys(benchmark::State& state) {
  BenchStore store;
  int i = 0;
  // The two remainders repeat together after 200 passes, so 200 different keys are written: pass 9
  // writes Levelw1l9 and pass 200 is back at Levelw0l0, overwriting its 1 with another 1.
  for (auto _ : state) {
    (*store).writeInt("Levelw" + std::to_string(i % 8) + "l" + std::to_string(i % 50), 1);
    ++i;
  }
}
BENCHMARK(BM_StoreWriteManyKeys)->Unit(benchmark::kMicrosecond);

void BM_StoreWriteString(benchmark::State& state) {
  BenchStore store;
  for (auto _ : state) (*store).writeString("ConsentInfo", "NPA");
}
BENCHMARK(BM_StoreWriteString)->Unit(benchmark::kMicrosecond);

void BM_StoreReadInt(benchmark::State& state) {
  BenchStore store;
  (*store).writeInt("MusicEnabled", 1);
  // The key was written before timing, so the reads find a stored entry instead of falling back to
  // the default.
  for (auto _ : state) benchmark::DoNotOptimize((*store).readInt("MusicEnabled", 1));
}
BENCHMARK(BM_StoreReadInt);

void BM_StoreSave(benchmark::State& state) {
  BenchStore store;
  for (auto _ : state) {
    (*store).writeInt("Consent", 1);
    (*store).save();
  }
}
BENCHMARK(BM_StoreSave)->Unit(benchmark::kMicrosecond);

}  // namespace
