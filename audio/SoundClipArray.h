#pragma once
// Alternative clips with their volumes, carried by enemies for their attack
// and defeat sounds; the level's Sounds picks one at random each time.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/StructDefinition.h"

namespace outrider {

struct SoundClipData {
  std::string clip;  // a name in the clip library
  float volume = 0.5f;

  static void describe(StructDefinition<SoundClipData>& d) {
    d.field("clip", &SoundClipData::clip);
    d.field("volume", &SoundClipData::volume);
  }
};

class SoundClipArray : public Component {
 public:
  std::vector<SoundClipData> audioClips;
};

}  // namespace outrider
