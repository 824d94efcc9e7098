#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/store/StoreService.h"

namespace outrider {

namespace {

AudioDevice::Options optionsFor(const Runtime& runtime) {
  AudioDevice::Options options;
  // Headless runs are tests and tools: same states, no speakers, and the same
  // result on every machine.
  options.silent = runtime.config().headless;
  return options;
}

}  // namespace

AudioSystem::AudioSystem(Runtime& runtime) : AudioSystem(runtime, optionsFor(runtime)) {}

AudioSystem::AudioSystem(Runtime& runtime, AudioDevice::Options options)
    : RuntimeService(runtime, ServiceSlot::Sound), device_(std::make_unique<AudioDevice>(std::move(options))) {
  const PlayerSettings defaults;
  groupVolumes_[static_cast<int>(SoundGroup::Effects)] = gainForPercent(defaults.effectsVolume);
  groupVolumes_[static_cast<int>(SoundGroup::Music)] = gainForPercent(defaults.musicVolume);
  followPlayerVolumes();
  // Made clips are kept beside the saved progress, so music is synthesised once.
  const auto& dataDir = runtime.config().dataDir;
  clips().setCacheFolder(dataDir.empty() ? std::filesystem::path() : dataDir / "sounds");
  // With speakers, make every clip ahead on a worker so the first shot or the
  // menu's music does not stall a frame. Silent runs make clips when asked.
  if (!device_->silent() && !device_->capturing()) clips().prepareInBackground(clips().names());
}

AudioSystem::~AudioSystem() {
  // Components normally leave first; any left over must not call back in.
  for (AudioSource* source : sources_)
    if (source) source->system_ = nullptr;
  for (AudioListener* listener : listeners_) listener->system_ = nullptr;
}

ClipHandle AudioSystem::clip(const std::string& name, const std::string& wantedBy, bool& coming) {
  coming = false;
  if (!clips().defines(name)) {
    if (reportedMissing_.insert(name).second)
      std::cerr << "audio: no clip named \"" << name << "\" (wanted by " << wantedBy << "); it stays silent\n";
    return nullptr;
  }
  // A captured mix is listened to frame by frame: it waits for nothing either.
  if (device_->silent() || device_->capturing()) return clips().get(name);
  if (ClipHandle made = clips().find(name)) return made;
  clips().prepareInBackground({name}, true);
  coming = true;
  return nullptr;
}

void AudioSystem::attach(AudioSource& source) {
  source.systemSlot_ = sources_.size();
  sources_.push_back(&source);
}

void AudioSystem::detach(AudioSource& source) {
  if (!held_.empty()) std::erase(held_, &source);
  sources_[source.systemSlot_] = nullptr;
  if (++holes_ * 2 < sources_.size()) return;
  std::erase(sources_, nullptr);
  holes_ = 0;
  for (size_t slot = 0; slot < sources_.size(); ++slot) sources_[slot]->systemSlot_ = slot;
}

void AudioSystem::attach(AudioListener& listener) { listeners_.push_back(&listener); }

void AudioSystem::detach(AudioListener& listener) { std::erase(listeners_, &listener); }

float AudioSystem::gainForPercent(int percent) {
  const float share = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
  return share * share;
}

void AudioSystem::followPlayerVolumes() {
  // The store opens when something first needs it; until then the defaults hold.
  if (!store_) store_ = runtime().findService<StoreService>();
  if (!store_ || store_->settingsVersion() == appliedSettingsVersion_) return;
  appliedSettingsVersion_ = store_->settingsVersion();
  groupVolumes_[static_cast<int>(SoundGroup::Effects)] = gainForPercent(store_->settings().effectsVolume);
  groupVolumes_[static_cast<int>(SoundGroup::Music)] = gainForPercent(store_->settings().musicVolume);
}

void AudioSystem::onFrameEnd() {
  followPlayerVolumes();
  placeListener();
  // A copy: nothing here creates or destroys sources, but stay safe.
  const std::vector<AudioSource*> sources = sources_;
  for (AudioSource* source : sources) {
    if (!source) continue;
    const bool live = source->isLive() && !source->object().isDestroyed();
    if (!live) {
      if (source->wasLive_) source->sound().stop();
      source->wasLive_ = false;
      continue;
    }
    source->sync();
    // Coming on (created, activated or switched back on) starts a
    // playOnCreate source, unless someone already started it.
    if (!source->wasLive_ && source->playOnCreate && !source->isPlaying()) source->play();
    source->wasLive_ = true;
  }
  device_->advance(runtime().time().realDeltaTime);
}

void AudioSystem::holdAll() {
  for (AudioSource* source : sources_)
    if (source && source->isPlaying()) {
      source->pause();
      held_.push_back(source);
    }
}

void AudioSystem::releaseAll() {
  const std::vector<AudioSource*> held = std::exchange(held_, {});
  for (AudioSource* source : held) source->resume();
}

void AudioSystem::placeListener() {
  const Transform* hearing = nullptr;
  float volume = 1.0f;
  for (AudioListener* listener : listeners_)
    if (listener->isLive()) {
      hearing = &listener->transform();
      volume = listener->volume;
      break;
    }
  if (!hearing)
    if (SceneObject* camera = runtime().findByTag("MainCamera")) hearing = &camera->transform();
  if (!hearing) return;
  device_->setListener({hearing->position(), hearing->forward(), hearing->up()});
  device_->setMasterVolume(volume);
}

}  // namespace outrider
