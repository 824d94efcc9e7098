// Sources and listeners as components in a headless runtime, which plays
// silently on its own clock: frames advance the sounds exactly.

#include <gtest/gtest.h>

#include "support/SceneFixture.h"

#include <filesystem>
#include <fstream>
#include <future>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/synth/Oscillators.h"
#include "platform/core/Runtime.h"
#include "support/TempFolder.h"

namespace outrider {
namespace {

// This clip and the next are equally long and differ in pitch and name, so a test that swaps them
// can tell by name() which one a source holds.
const ClipDefinition oneSecond("test.oneSecond", [] {
  return synth::toClip(synth::tone(synth::Waveform::Sine, 440.0f, 1.0f), "test.oneSecond");
});
const ClipDefinition otherSecond("test.otherSecond", [] {
  return synth::toClip(synth::tone(synth::Waveform::Sine, 660.0f, 1.0f), "test.otherSecond");
});

class AudioComponents : public testing::SceneFixture {
 protected:
  // Sets the clip through the setter, so currentClip() answers at once, without a frame in
  // between. The component belongs to its object in the runtime, so the reference is good only
  // until that object is destroyed.
  AudioSource& source(const std::string& name, const std::string& clip = "test.oneSecond") {
    auto& made = runtime_->createObject(name).addComponent<AudioSource>();
    made.setClip(clip);
    return made;
  }
  AudioDevice& device() { return runtime_->service<AudioSystem>().device(); }
};

TEST_F(AudioComponents, SceneDataSetsTheSourceAndPlayOnCreateStartsIt) {
  writeScene("Engine", R"({"objects": [{"name": "Bike", "position": [1, 2, 3], "components": [
    {"type": "AudioSource", "clip": "test.oneSecond", "volume": 0.4, "pitch": 1.5, "loop": true,
     "playOnCreate": true, "spatial": true, "minDistance": 2, "maxDistance": 80}]}]})");
  runtime().loadScene("Engine");
  auto* engine = runtime().findByName("Bike")->find<AudioSource>();
  ASSERT_NE(engine, nullptr);
  EXPECT_TRUE(device().silent()) << "headless runs are silent";
  ASSERT_NE(engine->currentClip(), nullptr);
  EXPECT_EQ(engine->currentClip()->name(), "test.oneSecond");
  EXPECT_FALSE(engine->isPlaying()) << "play on creation waits for the frame's end";
  frames(1);
  EXPECT_TRUE(engine->isPlaying());
  // At pitch 1.5 the clip lasts 1 / 1.5 s, about 40 frames, so 120 frames run through it about
  // three times. Without the loop it would be over by now.
  frames(120);  // two seconds of a looping one-second clip
  EXPECT_TRUE(engine->isPlaying());
}

TEST_F(AudioComponents, AOneShotEndsAfterItsLengthAtItsPitch) {
  struct Case {
    float pitch;
    int framesStillPlaying, framesOver;
  };
  // A one-second clip lasts 60 / pitch frames: 60, 30 and 120 here. Each case looks two frames
  // before that end and one frame after it, for example 58 and 61 at pitch 1.
  for (Case c : {Case{1.0f, 58, 61}, Case{2.0f, 28, 31}, Case{0.5f, 118, 121}}) {
    AudioSource& shot = source("Shot");
    shot.setPitch(c.pitch);
    shot.play();
    frames(c.framesStillPlaying);
    EXPECT_TRUE(shot.isPlaying()) << c.pitch;
    // Both counts start at play(), so only the difference is run here, three frames in each case.
    frames(c.framesOver - c.framesStillPlaying);
    EXPECT_FALSE(shot.isPlaying()) << c.pitch;
    runtime().destroy(shot.object());
    frames(1);
  }
}

TEST_F(AudioComponents, ASoundGoesOnThroughAPause) {
  AudioSource& music = source("Music");
  music.play();
  runtime().setTimeScale(0.0f);
  // 61 frames are just over one real second, enough to end the clip. Were sound tied to scaled
  // time, it would still be at its start.
  frames(61);
  EXPECT_FALSE(music.isPlaying()) << "sound runs on real time";
}

TEST_F(AudioComponents, HoldingAllSoundsKeepsEachInPlaceUntilReleased) {
  AudioSource& music = source("Music");
  AudioSource& effect = source("Effect", "test.otherSecond");
  AudioSource& quiet = source("Quiet");
  music.play();
  effect.play();
  frames(30);
  auto& audio = runtime().service<AudioSystem>();
  // A time scale of zero alone does not stop sound, so the hold is a call of its own.
  audio.holdAll();
  runtime().setTimeScale(0.0f);
  frames(120);  // two real seconds: longer than either clip
  EXPECT_TRUE(music.isPaused());
  EXPECT_TRUE(effect.isPaused());
  EXPECT_FALSE(quiet.isPaused()) << "a silent source is not held";
  // The 30 frames before the hold gave 30 / 60 = 0.5 s, and the 120 held frames must add nothing.
  // The tolerance is a little over one frame.
  EXPECT_NEAR(music.playbackTime(), 0.5f, 0.02f);

  effect.stop();  // stopped while held: release must not bring it back
  audio.releaseAll();
  runtime().setTimeScale(1.0f);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(effect.isPlaying());
  EXPECT_FALSE(quiet.isPlaying());
  frames(20);
  // The count goes on from the held position: 0.5 + 0.333 = 0.833 s. Twenty frames keep it short
  // of the clip's one-second end, as this source does not loop.
  EXPECT_NEAR(music.playbackTime(), 0.5f + 20.0f / 60.0f, 0.02f);
}

TEST_F(AudioComponents, SwitchingOffStopsAndSwitchingBackOnRestartsOnlyPlayOnCreate) {
  AudioSource& engine = source("Engine");
  engine.loop = true;
  engine.playOnCreate = true;
  AudioSource& nitro = source("Nitro");
  nitro.loop = true;
  // playOnCreate was set after the component was added but before its first frame ended, which is
  // early enough for this frame to start the engine.
  frames(1);
  nitro.play();
  EXPECT_TRUE(engine.isPlaying());
  EXPECT_TRUE(nitro.isPlaying());

  // The two sources are switched off in different ways, one by its component and the other by
  // hiding its whole object. Both must end in silence.
  engine.setEnabled(false);
  nitro.object().setShown(false);
  frames(1);
  EXPECT_FALSE(engine.isPlaying());
  EXPECT_FALSE(nitro.isPlaying());
  // These calls are dropped, not remembered: nitro stays quiet below even after its object is
  // shown again.
  engine.play();  // a switched-off source does not play
  nitro.play();
  EXPECT_FALSE(engine.isPlaying());
  EXPECT_FALSE(nitro.isPlaying());

  engine.setEnabled(true);
  nitro.object().setShown(true);
  frames(1);
  EXPECT_TRUE(engine.isPlaying()) << "the engine's loop comes back with the source";
  EXPECT_FALSE(nitro.isPlaying()) << "a plain source stays quiet until played";
}

TEST_F(AudioComponents, PlayOnCreateSwitchedOffInTheSameFrameNeverPlays) {
  // How a pool takes sources from a template that plays on creation.
  AudioSource& pooled = source("Pooled");
  // The flag is read at the frame's end and not when it is written, so only its last value counts.
  pooled.playOnCreate = true;
  pooled.playOnCreate = false;
  frames(1);
  EXPECT_FALSE(pooled.isPlaying());
}

TEST_F(AudioComponents, ASpatialSourceIsHeardFromWhereItsObjectIs) {
  AudioSource& blast = source("Blast");
  blast.setSpatial(true);
  SoundSource& sound = blast.sound();
  blast.object().transform().setPosition({4.0f, 0.0f, 9.0f});
  // play() has to fetch the object's position itself, since no frame has run since the move to
  // carry it over.
  blast.play();  // moved in this frame: the sound starts from the new place
  EXPECT_EQ(sound.position(), glm::vec3(4.0f, 0.0f, 9.0f));
  blast.object().transform().setPosition({-2.0f, 1.0f, 0.0f});
  // Once the sound is playing, a later move reaches it with the frame.
  frames(1);
  EXPECT_EQ(sound.position(), glm::vec3(-2.0f, 1.0f, 0.0f));
  EXPECT_TRUE(sound.spatial());
}

TEST_F(AudioComponents, ChangesWrittenToTheFieldsReachTheSoundByTheFramesEnd) {
  AudioSource& engine = source("Engine");
  SoundSource& sound = engine.sound();
  // Plain field writes bypass the setters, so the sound learns of them only when the frame
  // compares or copies them.
  engine.pitch = 2.0f;
  // Above the range on purpose: the volume is limited to 1, in the sound and in the field itself,
  // while the pitch of 2 passes unchanged.
  engine.volume = 3.0f;
  engine.clip = "test.otherSecond";
  frames(1);
  EXPECT_FLOAT_EQ(sound.pitch(), 2.0f);
  EXPECT_FLOAT_EQ(sound.volume(), 1.0f);
  EXPECT_FLOAT_EQ(engine.volume, 1.0f) << "the field reads back what is heard";
  EXPECT_EQ(sound.clip()->name(), "test.otherSecond");
  engine.setPitch(3.0f);  // setters apply at once
  EXPECT_FLOAT_EQ(sound.pitch(), 3.0f);
}

TEST_F(AudioComponents, AnUnknownClipIsSilentNotFatal) {
  // An unknown name is accepted here and simply leaves the source without a clip. The frame at the
  // end of the test checks that updating such a source does no harm either.
  AudioSource& odd = source("Odd", "no-such-clip");
  EXPECT_EQ(odd.currentClip(), nullptr);
  odd.play();
  EXPECT_FALSE(odd.isPlaying());
  frames(1);
}

TEST_F(AudioComponents, ListenerFollowsItsObjectOrElseTheMainCamera) {
  SceneObject& camera = runtime().createObject("Camera");
  // While no AudioListener exists, the object with this tag decides where sound is heard from.
  camera.setTag("MainCamera");
  camera.transform().setPosition({0.0f, 3.0f, -6.0f});
  source("Any");
  frames(1);
  EXPECT_EQ(device().listener().position, glm::vec3(0.0f, 3.0f, -6.0f));

  SceneObject& ears = runtime().createObject("Ears");
  ears.transform().setPosition({10.0f, 0.0f, 0.0f});
  ears.transform().setAngles({0.0f, 90.0f, 0.0f});  // facing +x
  auto& listener = ears.addComponent<AudioListener>();
  listener.volume = 0.5f;
  frames(1);
  EXPECT_EQ(device().listener().position, glm::vec3(10.0f, 0.0f, 0.0f));
  // Compared with a tolerance because the direction comes out of a rotation in floats, unlike the
  // position, which is copied exactly.
  EXPECT_NEAR(device().listener().forward.x, 1.0f, 1e-5f);
  EXPECT_NEAR(device().listener().up.y, 1.0f, 1e-5f);
  // The listener's own volume becomes the master volume of the device.
  EXPECT_FLOAT_EQ(device().masterVolume(), 0.5f);

  // A switched-off listener counts as none, so hearing returns to the camera, which has not moved.
  listener.setEnabled(false);
  frames(1);
  EXPECT_EQ(device().listener().position, glm::vec3(0.0f, 3.0f, -6.0f));
}

TEST_F(AudioComponents, DestroyedObjectsTakeTheirSoundsAlong) {
  writeScene("Level", R"({"objects": [
    {"name": "Music", "components": [{"type": "AudioSource", "clip": "test.oneSecond", "loop": true}]},
    {"name": "Enemy", "components": [{"type": "AudioSource", "clip": "test.oneSecond", "loop": true}]}]})");
  writeScene("Menu", R"({"objects": []})");
  runtime().loadScene("Level");
  SceneObject* musicObject = runtime().findByName("Music");
  // Must come before the next loadScene. It is the one difference between the two otherwise equal
  // objects, and so the reason only one sound survives.
  musicObject->keepAcrossSceneLoads();
  AudioSource* music = musicObject->find<AudioSource>();
  // A Ref turns false when its component is destroyed, so it can still be asked after the load. A
  // plain pointer will do for the music because its object is kept.
  Ref<AudioSource> enemy(runtime().findByName("Enemy")->find<AudioSource>());
  music->play();
  enemy->play();
  frames(1);
  EXPECT_EQ(device().sourceCount(), 2);

  runtime().loadScene("Menu");
  frames(30);
  EXPECT_FALSE(enemy);
  EXPECT_EQ(device().sourceCount(), 1);
  EXPECT_TRUE(music->isPlaying()) << "the kept object's music plays on through the load";
  // One frame before the load and 30 after it make about 0.52 s, well above the bound and short of
  // the one-second point where the loop would start the count again.
  EXPECT_GT(music->playbackTime(), 0.4f);
}

}  // namespace
}  // namespace outrider

namespace outrider {
namespace {

// A clip whose making the test holds up, as a second of music would.
std::promise<void> slowRecipeMayFinish;
// Blocks the thread that makes the clip until the test fulfils the promise. A promise gives out
// its future only once, so this recipe can run only once in the process.
const ClipDefinition slow("test.slow", [] {
  slowRecipeMayFinish.get_future().wait();
  return synth::toClip(synth::tone(synth::Waveform::Sine, 220.0f, 1.0f), "test.slow");
});

TEST(AudioWithSpeakers, AClipStillBeingMadeStartsWhenReadyWithoutHoldingUpFrames) {
  // Asks OpenAL Soft for its null output, so no sound hardware is needed. The last argument 0
  // keeps a value already set outside, and the call must precede the runtime that opens the
  // device.
  setenv("ALSOFT_DRIVERS", "null", 0);
  const testing::TempFolder folder("outrider-audio-speakers-");
  const auto root = folder.path();
  std::filesystem::create_directories(root / "scenes");
  {
    Runtime runtime(RuntimeConfig{root, root / "data", 7, false});
    AudioSystem& audio = runtime.service<AudioSystem>();
    ASSERT_FALSE(audio.device().silent());
    auto& music = runtime.createObject("Music").addComponent<AudioSource>();
    music.setClip("test.slow");
    // The source remembers the request: the component reports playing while its underlying sound
    // still has no clip to play.
    music.play();
    EXPECT_TRUE(music.isPlaying()) << "started, as far as the game can tell";
    EXPECT_FALSE(music.sound().isPlaying()) << "but nothing to hear yet";
    runtime.frame(1.0f / 60.0f);  // the frame does not wait for the clip
    EXPECT_EQ(music.currentClip(), nullptr);

    // This must come before waitForBackground(), which would otherwise wait forever on a recipe
    // that is itself waiting for the promise.
    slowRecipeMayFinish.set_value();
    audio.clips().waitForBackground();
    // The finished clip is handed to the waiting source during a frame, and the sound starts then.
    runtime.frame(1.0f / 60.0f);
    ASSERT_NE(music.currentClip(), nullptr);
    EXPECT_EQ(music.currentClip()->name(), "test.slow");
    EXPECT_TRUE(music.sound().isPlaying());

    // A second source asking for it now gets it at once.
    auto& other = runtime.createObject("Other").addComponent<AudioSource>();
    other.setClip("test.slow");
    other.play();
    EXPECT_TRUE(other.sound().isPlaying());
  }
}

}  // namespace
}  // namespace outrider
