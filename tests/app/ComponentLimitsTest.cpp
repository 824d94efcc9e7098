// Sizes that game components allocate from scene data are held to the stated
// limits: past them the load stops naming the field, before anything is made.

#include <gmock/gmock.h>

#include "motorbike/BikeControl.h"
#include "platform/core/SceneDataError.h"
#include "support/SceneFixture.h"

namespace outrider::testing {
namespace {

using Json = nlohmann::json;

class ComponentLimitsTest : public SceneFixture {};

TEST_F(ComponentLimitsTest, PoolAndTrailSizesPastTheLimitAreRefused) {
  const struct {
    const char* component;
    const char* expected;
  } cases[] = {
      {R"({"type": "SoundObjectPool", "amountOfObjects": 1000000})",
       "field 'SoundObjectPool.amountOfObjects': must be from -2147483648 to 4096"},
      {R"({"type": "Skidmarks", "maxMarks": 2147483647})", "field 'Skidmarks.maxMarks': must be from -2147483648 to 65536"},
  };
  for (const auto& c : cases) {
    try {
      loadScene(std::string(R"({"objects": [{"name": "A", "components": [)") + c.component + "]}]}");
      ADD_FAILURE() << c.component << " was accepted";
    } catch (const SceneDataError& error) {
      EXPECT_THAT(error.what(), ::testing::HasSubstr(c.expected));
    }
  }
  loadScene(R"({"objects": [{"name": "Trail", "components": [{"type": "Skidmarks", "maxMarks": 65536}]}]})");
}

// The real bike with more camera views than its template lists: each slot of the
// replaced list points where the override says (no write lands in the old list).
TEST_F(ComponentLimitsTest, TheBikeTakesALongerListOfViewsFromAnOverride) {
  for (const char* folder : {"templates", "animations"}) {
    std::filesystem::remove_all(root_ / folder);
    std::filesystem::create_directory_symlink(std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets" / folder,
                                              root_ / folder);
  }
  Json views = Json::array();
  for (int i = 0; i < 8; ++i) views.push_back(i % 2 ? "Motorbike/Views/Front" : "Motorbike/Views/Side");
  Json scene = {{"objects", {{{"template", "Motorbike"}, {"override", {{"BikeControl", {{"cameraSwitchViews", views}}}}}}}}};
  loadScene(scene.dump());
  const auto& loaded = component<BikeControl>("Motorbike").cameraSwitchViews;
  ASSERT_EQ(loaded.size(), 8u);
  for (size_t i = 0; i < loaded.size(); ++i) EXPECT_EQ(loaded[i]->path(), views[i].get<std::string>()) << i;
}

}  // namespace
}  // namespace outrider::testing
