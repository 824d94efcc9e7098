// Services are asked for every frame, so the runtime keeps its answers: they
// must stay the answers a search would give as services are added and taken
// down.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"

namespace outrider::testing {
namespace {

class Greeter : public RuntimeService {
 public:
  Greeter(Runtime& runtime, ServiceSlot slot, std::string name)
      : RuntimeService(runtime, slot), name(std::move(name)) {}
  std::string name;
};

class LateGreeter : public Greeter {
 public:
  explicit LateGreeter(Runtime& runtime) : Greeter(runtime, ServiceSlot::Other, "late") {}
};

// Looks for a Greeter as it goes, when the greeters may already be gone.
class Farewell : public RuntimeService {
 public:
  Farewell(Runtime& runtime, std::vector<std::string>& heard) : RuntimeService(runtime, ServiceSlot::Other), heard_(heard) {}
  ~Farewell() override {
    const Greeter* greeter = runtime().findService<Greeter>();
    heard_.push_back(greeter ? greeter->name : "none");
  }

 private:
  std::vector<std::string>& heard_;
};

class ServiceLookupTest : public CoreSceneFixture {};

TEST_F(ServiceLookupTest, AnAddedServiceChangesTheAnswerAsASearchWould) {
  EXPECT_EQ(runtime().findService<Greeter>(), nullptr);
  LateGreeter& late = runtime().service<LateGreeter>();
  EXPECT_EQ(runtime().findService<Greeter>(), &late);
  EXPECT_EQ(&runtime().service<LateGreeter>(), &late) << "asked again, not made again";

  // An earlier slot comes first in the search.
  auto early = std::make_unique<Greeter>(runtime(), ServiceSlot::Store, "early");
  Greeter* earlyOne = early.get();
  runtime().addService(std::move(early));
  EXPECT_EQ(runtime().findService<Greeter>(), earlyOne);
  EXPECT_EQ(runtime().findService<LateGreeter>(), &late);
}

TEST(ServiceLookup, AServiceTakenDownIsNoLongerAnswered) {
  std::vector<std::string> heard;
  {
    Runtime runtime;
    // Slots place the greeter first, so it goes first.
    runtime.addService(std::make_unique<Farewell>(runtime, heard));
    runtime.addService(std::make_unique<Greeter>(runtime, ServiceSlot::Store, "early"));
    ASSERT_NE(runtime.findService<Greeter>(), nullptr);
  }
  EXPECT_EQ(heard, std::vector<std::string>{"none"});
}

}  // namespace
}  // namespace outrider::testing
