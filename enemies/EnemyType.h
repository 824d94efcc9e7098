#pragma once
// How a melee enemy walks up: straight on, or with sudden side-steps.

#include <cstdint>
#include <utility>

#include "platform/core/FieldCodec.h"

namespace outrider {

enum class EnemyType : int32_t { Basic = 0, Avoiding = 1 };

template <>
struct EnumNames<EnemyType> {
  static constexpr std::pair<EnemyType, const char*> values[] = {{EnemyType::Basic, "Basic"},
                                                                 {EnemyType::Avoiding, "Avoiding"}};
};

}  // namespace outrider
