#pragma once
// The frame that frame-driven tests step by: sixty frames a second.

namespace outrider::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

}  // namespace outrider::testing
