#pragma once
// The shared scene fixture, with the short names the render tests use.

#include <string>

#include "support/SceneFixture.h"

namespace outrider::testing {

class RuntimeTest : public SceneFixture {
 protected:
  void load(const std::string& json) { loadScene(json); }
  template <class T>
  T& on(const std::string& path) {
    return component<T>(path);
  }
};

}  // namespace outrider::testing
