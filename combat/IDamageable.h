#pragma once
// Anything the player's weapons can damage: enemies and training targets.
// Implementers ignore damage once defeated and run their defeat once.

#include <cstdint>

namespace outrider {

class IDamageable {
 public:
  virtual ~IDamageable() = default;
  virtual void TakeDamage(std::int32_t amount) = 0;
};

}  // namespace outrider
