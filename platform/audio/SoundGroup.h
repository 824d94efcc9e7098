#pragma once
// What kind of sound a source makes, for the player's two volumes: the level
// and menu music, or everything else (engine, pick-ups, hits, panels).

#include <utility>

#include "platform/core/FieldCodec.h"

namespace outrider {

enum class SoundGroup { Effects, Music };

template <>
struct EnumNames<SoundGroup> {
  static constexpr std::pair<SoundGroup, const char*> values[] = {{SoundGroup::Effects, "effects"},
                                                                  {SoundGroup::Music, "music"}};
};

}  // namespace outrider
