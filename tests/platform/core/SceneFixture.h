#pragma once
// The shared scene fixture with the recording components' journal cleared.

#include "TestComponents.h"
#include "support/SceneFixture.h"

namespace outrider::testing {

class CoreSceneFixture : public SceneFixture {
 protected:
  void SetUp() override {
    journal().clear();
    SceneFixture::SetUp();
  }
};

}  // namespace outrider::testing
