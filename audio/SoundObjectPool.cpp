#include "audio/SoundObjectPool.h"

#include <limits>

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Limits.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace outrider {

namespace {
const ComponentRegistration<SoundObjectPool> soundObjectPoolRegistration(
    "SoundObjectPool", [](ComponentDefinition<SoundObjectPool>& d) {
      d.field("objectToPool", &SoundObjectPool::objectToPool);
      // None or fewer makes an empty pool.
      d.field("amountOfObjects", &SoundObjectPool::amountOfObjects, std::numeric_limits<int>::min(), limits::kPoolSize);
      d.field("pooledAudioSources", &SoundObjectPool::pooledAudioSources);
    });
}  // namespace

void SoundObjectPool::onCreate() {
  pooledAudioSources.clear();
  for (int i = 0; i < amountOfObjects; ++i) {
    SceneObject* made =
        runtime().copyTemplate(objectToPool, transform().position(), transform().rotation(), &object());
    if (!made) continue;
    AudioSource* source = made->find<AudioSource>();
    if (!source) continue;
    // Pooled sources play only when asked, and are heard from where they are
    // sent: an enemy's shot across the arena is quieter than one beside the bike.
    source->playOnCreate = false;
    source->setSpatial(true);
    pooledAudioSources.emplace_back(source);
  }
}

void SoundObjectPool::TryToPlayAudioClipAtPosition(const std::string& clipToPlay, const glm::vec3& pos,
                                                   float _volume, float _pitch) {
  AudioSource* source = GetAudioSource();
  if (!source) return;
  source->transform().setPosition(pos);
  source->setClip(clipToPlay);
  source->setVolume(_volume);
  source->setPitch(_pitch);
  source->play();
}

AudioSource* SoundObjectPool::GetAudioSource() const {
  for (const Ref<AudioSource>& source : pooledAudioSources)
    if (source && !source->isPlaying()) return source.get();
  return nullptr;
}

}  // namespace outrider
