// The store and the adverts as the program runs them: a damaged store on the
// command line's data folder, and the advertising manager's requests in the
// event log.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/GameRun.h"

namespace outrider::e2e {
namespace {

std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int lineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(StoreRun, ADamagedStoreIsMovedAsideAndTheGamePlaysOn) {
  GameRun run("damaged-store");
  const std::string damaged = "MusicEnabled=0\nthis was never a database\n";
  std::ofstream(run.dir() / "data" / "store.sqlite", std::ios::binary) << damaged;

  ASSERT_EQ(run.play("Example", 0.5f), 0) << run.stderrText();
  EXPECT_EQ(lineCount(run.stderrText()), 1) << run.stderrText();
  EXPECT_NE(run.stderrText().find("damaged"), std::string::npos);
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(run.dir() / "data")) {
    std::string name = entry.path().filename().string();
    if (name.rfind("store.sqlite.damaged-", 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm")) {
      ++aside;
      EXPECT_EQ(readBytes(entry.path()), damaged);
    }
  }
  EXPECT_EQ(aside, 1);

  ASSERT_EQ(run.play("Example", 0.5f), 0);
  EXPECT_EQ(run.stderrText(), "") << "the fresh store is good the next time";
}

// A scene of our own holding the manager, in an assets folder of our own.
TEST(AdvertRun, TheManagerRequestsANonPersonalisedAdvertForTheSetAdUnit) {
  GameRun run("adverts");
  auto assets = run.dir() / "assets";
  std::filesystem::create_directories(assets / "scenes");
  std::filesystem::create_directories(assets / "templates");
  std::ofstream(assets / "settings.json") << R"({"ads": {"interstitialAdUnit": "pub-9/9", "loadSeconds": 0.5}})";
  std::ofstream(assets / "scenes" / "Adverts.json")
      << R"({"objects": [{"name": "AdmobManager", "components": [{"type": "AdMobManager"}]}]})";
  run.extra({"--assets", assets.string()});

  ASSERT_EQ(run.play("Adverts", 1.0f), 0) << run.stderrText();
  auto requests = run.events("ad.request");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["adUnit"], "pub-9/9");
  EXPECT_EQ(requests[0]["extras"], Json({{"npa", "1"}}));
  EXPECT_FALSE(run.component("AdmobManager", "AdMobManager").is_null());
}

}  // namespace
}  // namespace outrider::e2e
