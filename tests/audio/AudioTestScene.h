#pragma once
// The shared scene fixture: sounds play silently on the frame clock, so tests
// can count frames.

#include "support/SceneFixture.h"

namespace outrider::testing {

using AudioTestScene = SceneFixture;

}  // namespace outrider::testing
