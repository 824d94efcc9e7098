#pragma once
// Small components that record what the runtime does to them.

#include <string>
#include <vector>

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider::testing {
// A choice whose numbers have a gap, as real ones may.
enum class Pace { slow = 0, fast = 2 };
}  // namespace outrider::testing

namespace outrider {
template <>
struct EnumNames<testing::Pace> {
  static constexpr std::pair<testing::Pace, const char*> values[] = {{testing::Pace::slow, "slow"},
                                                                     {testing::Pace::fast, "fast"}};
};
}  // namespace outrider

namespace outrider::testing {

// Shared journal of hook calls, in order.
inline std::vector<std::string>& journal() {
  static std::vector<std::string> entries;
  return entries;
}

class Recorder : public Component {
 public:
  std::string label = "r";
  int count = 0;
  float speed = 1.5f;
  Ref<SceneObject> target;
  Ref<Recorder> partner;
  std::string spawnOnCreate;  // template to create from onCreate
  std::vector<Ref<SceneObject>> watched;
  Pace pace = Pace::slow;
  int capacity = 10;  // data may set 0 to 100
  std::string scheduleOnFirstFrame;  // operation to call 0.1 s after the first frame
  bool held = false;

  void onCreate() override {
    journal().push_back(label + ".create");
    if (!spawnOnCreate.empty()) runtime().copyTemplate(spawnOnCreate, {0, 0, 0}, {1, 0, 0, 0});
  }
  void onFirstFrame() override {
    journal().push_back(label + ".first");
    if (!scheduleOnFirstFrame.empty()) callLater(scheduleOnFirstFrame, 0.1f);
  }
  void onFrame() override { ++frames; }
  void onDestroy() override { journal().push_back(label + ".destroy"); }
  void Ping() { journal().push_back(label + ".ping"); }
  void Add(int amount) { count += amount; }
  void Hold(bool on) { held = on; }

  int frames = 0;
};

}  // namespace outrider::testing
