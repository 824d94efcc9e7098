/*
 * Belongs to the process-wide enemy count that EnemySpawnerFightMode reads.
 */
#include "enemies/NumberOfEnemies.h"

namespace outrider {

std::int32_t NumberOfEnemies::selectedNumberOfEnemies = 8;

}  // namespace outrider
