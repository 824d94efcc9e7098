#pragma once
// The runtime's sound: the output device (silent in headless runs), the clip
// library, and at each frame's end the listener's pose, the sources' places
// and on/off changes, and the silent playback clock (real time: sound runs on
// through a pause). The player's music and effects volumes (PlayerSettings)
// are applied at start and in the frame their settings change.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/SoundGroup.h"
#include "platform/core/RuntimeService.h"

namespace outrider {

class AudioListener;
class AudioSource;
class StoreService;

class AudioSystem : public RuntimeService {
 public:
  explicit AudioSystem(Runtime& runtime);
  // On a device of the caller's choosing (tests that capture the mix).
  AudioSystem(Runtime& runtime, AudioDevice::Options options);
  ~AudioSystem() override;

  AudioDevice& device() { return *device_; }
  ClipLibrary& clips() { return ClipLibrary::shared(); }
  // The named clip; null with one line on stderr (once per name) when the
  // library has no such clip. Silent runs make it now, so they stay exact
  // and repeatable. With speakers a clip not made yet is made on the worker
  // (no frame waits for a second of music): null for now, `coming` set.
  ClipHandle clip(const std::string& name, const std::string& wantedBy, bool& coming);

  void onFrameEnd() override;

  // The gain every source of the group gets on top of its own volume, from
  // the player's percent for it: squared, so the slider's middle sounds about
  // half as loud and its bottom quarter is not all near silence.
  float groupVolume(SoundGroup group) const { return groupVolumes_[static_cast<int>(group)]; }
  static float gainForPercent(int percent);

  // A paused game holds every sound where it is (each fades out rather than
  // clicking); releasing carries on, faded back in, those it held and still
  // paused, and leaves alone the ones started or stopped meanwhile.
  void holdAll();
  void releaseAll();

  void attach(AudioSource& source);
  void detach(AudioSource& source);
  void attach(AudioListener& listener);
  void detach(AudioListener& listener);

 private:
  void placeListener();
  void followPlayerVolumes();

  std::unique_ptr<AudioDevice> device_;
  // Live sources in creation order, with a null slot where one has left: a
  // scene of many sources tears down in linear time. Compacted when half are holes.
  std::vector<AudioSource*> sources_;
  size_t holes_ = 0;
  std::vector<AudioListener*> listeners_;
  std::vector<AudioSource*> held_;
  std::set<std::string> reportedMissing_;
  float groupVolumes_[2];
  const StoreService* store_ = nullptr;
  int appliedSettingsVersion_ = -1;
};

}  // namespace outrider
