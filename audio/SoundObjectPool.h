#pragma once
// A fixed set of audio-source objects, made up front from a template and
// reused for positional one-shot sounds (every pooled source is spatial,
// whatever its template says). When every source is busy the sound
// is dropped: a crowd of enemies cannot pile up voices.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TemplateRef.h"

namespace outrider {

class SoundObjectPool : public Component {
 public:
  TemplateRef objectToPool;  // its root carries an AudioSource
  int amountOfObjects = 5;
  std::vector<Ref<AudioSource>> pooledAudioSources;  // built on creation, in creation order

  void onCreate() override;

  // The first source that is not playing is moved to pos and plays the clip;
  // with every source busy nothing happens.
  void TryToPlayAudioClipAtPosition(const std::string& clipToPlay, const glm::vec3& pos, float _volume, float _pitch);
  // The first source that is not playing, or null when all are busy.
  AudioSource* GetAudioSource() const;
};

}  // namespace outrider
