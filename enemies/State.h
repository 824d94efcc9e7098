#pragma once
// What a melee enemy is doing: walking up to the bike, striking, or side-stepping.

#include <cstdint>
#include <utility>

#include "platform/core/FieldCodec.h"

namespace outrider {

enum class State : int32_t { Chase = 0, Attack = 1, Avoid = 2 };

template <>
struct EnumNames<State> {
  static constexpr std::pair<State, const char*> values[] = {
      {State::Chase, "Chase"}, {State::Attack, "Attack"}, {State::Avoid, "Avoid"}};
};

}  // namespace outrider
