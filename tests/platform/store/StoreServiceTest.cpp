/*
 * Gets the store from a Runtime through StoreService and checks where it lives and what it logs.
 * With a data folder it is backed by a file, and writes and saves appear as events in the order
 * they were made; without one it works in memory.
 */
#include "platform/store/StoreService.h"

#include "StoreTestSupport.h"
#include "platform/core/Runtime.h"

namespace outrider {
namespace {

using testing::TempFolder;

TEST(StoreService, OpensTheDataFolderAndLogsWritesAndSaves) {
  TempFolder dir;
  {
    Runtime runtime(RuntimeConfig{{}, dir.path(), 1, true});
    // Switched on before the first write, so that recorded() holds all three events.
    runtime.events().keepInMemory(true);
    KeyValueStore& store = StoreService::of(runtime);
    EXPECT_EQ(&store, &StoreService::of(runtime)) << "one store per runtime";
    EXPECT_EQ(store.file(), dir.file(KeyValueStore::kFileName));

    store.writeInt("MusicEnabled", 0);
    store.writeString("ConsentInfo", "NPA");
    store.save();
    const auto& logged = runtime.events().recorded();
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0]["event"], "store.write");
    EXPECT_EQ(logged[0]["key"], "MusicEnabled");
    EXPECT_EQ(logged[0]["value"], 0);
    EXPECT_EQ(logged[1]["key"], "ConsentInfo");
    EXPECT_EQ(logged[1]["value"], "NPA");
    EXPECT_EQ(logged[2]["event"], "store.save");
  }
  // The runtime has ended with the scope above, so this reads what reached the file.
  auto reopened = KeyValueStore::open(dir.path());
  EXPECT_EQ(reopened->readInt("MusicEnabled", 1), 0);
}

TEST(StoreService, WithoutADataFolderTheStoreLivesInMemory) {
  Runtime runtime;
  KeyValueStore& store = StoreService::of(runtime);
  EXPECT_TRUE(store.file().empty());
  EXPECT_TRUE(store.writeInt("Points", 3));
  EXPECT_EQ(store.readInt("Points"), 3);
}

}  // namespace
}  // namespace outrider
