#pragma once
// What a colour tells the player. Components and scene data name the meaning,
// never the colour, so the palette the player chose reaches every one of them
// (MeaningColours.h holds the colours).

#include <utility>

#include "platform/core/FieldCodec.h"

namespace outrider {

enum class Meaning {
  Cargo,         // a piece waiting to be picked up
  Destination,   // where the piece on the bike goes
  Delivered,     // a drop zone that has its piece
  GearForward,   // the dashboard's gear while riding forward
  GearReverse,   // ... while reversing
  GearNeutral,   // ... at a standstill
  PlayerEnergy,  // the bike's energy bar
  EnemyHealth,   // the bars over enemies
  Ring,          // the timed run's score rings
  Orb,           // the islands run's score orbs
};

template <>
struct EnumNames<Meaning> {
  static constexpr std::pair<Meaning, const char*> values[] = {
      {Meaning::Cargo, "cargo"},
      {Meaning::Destination, "destination"},
      {Meaning::Delivered, "delivered"},
      {Meaning::GearForward, "gearForward"},
      {Meaning::GearReverse, "gearReverse"},
      {Meaning::GearNeutral, "gearNeutral"},
      {Meaning::PlayerEnergy, "playerEnergy"},
      {Meaning::EnemyHealth, "enemyHealth"},
      {Meaning::Ring, "ring"},
      {Meaning::Orb, "orb"},
  };
};

}  // namespace outrider
