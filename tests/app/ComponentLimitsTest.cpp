// Sizes that game components allocate from scene data are held to the stated
// limits: past them the load stops naming the field, before anything is made.

#include <gmock/gmock.h>

#include "platform/core/SceneDataError.h"
#include "support/SceneFixture.h"

namespace outrider::testing {
namespace {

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

}  // namespace
}  // namespace outrider::testing
