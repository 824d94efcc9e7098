// The level's sound effects: the pools that drop sounds when full, the clip
// arrays, and the process-wide Sounds::Instance across scene loads.

#include <gmock/gmock.h>

#include <set>

#include "AudioTestScene.h"
#include "audio/SoundClipArray.h"
#include "audio/SoundManager.h"
#include "audio/SoundObjectPool.h"
#include "audio/Sounds.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/synth/Oscillators.h"
#include "platform/core/ComponentDefinition.h"

namespace outrider::testing {
namespace {

// The clip lasts one second at pitch 1, and the tests' frame counts and playback times rely on
// that length.
ClipHandle testTone(const char* name, float frequency) {
  return synth::toClip(synth::tone(synth::Waveform::Sine, frequency, 1.0f), name);
}
// Scenes refer to these clips by the first string. The same name goes into the clip itself,
// because the damage test identifies what was played by the name of the current clip.
const ClipDefinition defeatA("test.defeatA", [] { return testTone("test.defeatA", 300.0f); });
const ClipDefinition defeatB("test.defeatB", [] { return testTone("test.defeatB", 350.0f); });
const ClipDefinition hitA("test.hitA", [] { return testTone("test.hitA", 200.0f); });
const ClipDefinition hitB("test.hitB", [] { return testTone("test.hitB", 220.0f); });
const ClipDefinition chime("test.chime", [] { return testTone("test.chime", 900.0f); });

// Records which Sounds is registered when it is created.
struct InstanceProbe : Component {
  // Stays null when nothing is registered at creation, so a null here means the probe came before
  // any live Sounds.
  Sounds* seen = nullptr;
  void onCreate() override { seen = Sounds::Instance.get(); }
};
// Makes the type name usable in scene JSON, which is how a probe gets a fixed place in the
// creation order.
const ComponentRegistration<InstanceProbe> probe("InstanceProbe", nullptr);

class SoundsTest : public AudioTestScene {
 protected:
  void SetUp() override {
    AudioTestScene::SetUp();
    // The template asks to play on creation, so finding the pooled sources idle after a load shows
    // that the pool has switched this off.
    writeTemplate("PooledSound", R"({"name": "PooledSound", "components": [
      {"type": "AudioSource", "spatial": true, "playOnCreate": true}]})");
  }
  // A level with its Sounds, two pools and an enemy's clip arrays.
  void loadLevel(const std::string& name, int poolSize = 5, const std::string& defeatClips =
                     R"([{"clip": "test.defeatA", "volume": 0.9}, {"clip": "test.defeatB"}])") {
    // Only DefeatPool takes poolSize; AttackPool leaves its amount at the default. DefeatPool sits
    // away from the origin so that a pooled child's inherited position can be told from an unset
    // one. The second default defeat clip names no volume, which a later test expects to come out
    // as 0.5.
    writeScene(name, R"({"objects": [
      {"name": "Sounds", "components": [
        {"type": "Sounds", "energyPickUpSound": "Sounds/PickUp", "damageSound": "Sounds/Damage",
         "damageSoundClips": ["test.hitA", "test.hitB"],
         "enemyDefeatSoundObjectPool": "DefeatPool", "enemyAttackSoundObjectPool": "AttackPool"}],
       "children": [
        {"name": "PickUp", "components": [{"type": "AudioSource", "clip": "test.chime"}]},
        {"name": "Damage", "components": [{"type": "AudioSource", "clip": "test.hitA"}]}]},
      {"name": "DefeatPool", "position": [0, 1, 0], "components": [
        {"type": "SoundObjectPool", "objectToPool": "PooledSound", "amountOfObjects": )" +
                              std::to_string(poolSize) + R"(}]},
      {"name": "AttackPool", "components": [{"type": "SoundObjectPool", "objectToPool": "PooledSound"}]},
      {"name": "Enemy", "components": [{"type": "SoundClipArray", "audioClips": )" + defeatClips + R"(}]}]})");
    runtime().loadScene(name);
  }
  // These helpers look the component up at each call, so they follow the scene that is loaded now.
  // A reference kept from before another loadScene belongs to the old scene.
  Sounds& sounds() { return component<Sounds>("Sounds"); }
  SoundObjectPool& defeatPool() { return component<SoundObjectPool>("DefeatPool"); }
  SoundClipArray& enemyClips() { return component<SoundClipArray>("Enemy"); }
};

TEST_F(SoundsTest, PoolIsBuiltUpFrontAsChildrenThatWaitToBeAsked) {
  loadLevel("Level");
  SoundObjectPool& pool = defeatPool();
  ASSERT_EQ(pool.pooledAudioSources.size(), 5u);
  for (const auto& source : pool.pooledAudioSources) {
    ASSERT_TRUE(source);
    EXPECT_EQ(source->object().parent(), &pool.object());
    EXPECT_EQ(source->object().transform().position(), glm::vec3(0, 1, 0));
    EXPECT_FALSE(source->playOnCreate);
  }
  // Gives a source that would start by itself the time to do so. Entry 0 being handed out
  // afterwards means it still counts as free.
  frames(2);
  EXPECT_EQ(pool.GetAudioSource(), pool.pooledAudioSources[0].get()) << "none plays by itself";
}

TEST_F(SoundsTest, SixDefeatsInOneFrameWithAPoolOfFive) {
  loadLevel("Level");
  frames(1);
  std::vector<glm::vec3> enemies;
  // The x positions run 0, 10, up to 50, so each source can be matched to the one enemy it was
  // sent to.
  for (int i = 0; i < 6; ++i) enemies.push_back({10.0f * static_cast<float>(i), 0.0f, 5.0f});
  // No frame runs between the six calls, so no source can finish and be used twice.
  for (const glm::vec3& at : enemies) Sounds::Instance->PlayEnemyDefeatSound(at, enemyClips());

  const auto& pooled = defeatPool().pooledAudioSources;
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_TRUE(pooled[i]->isPlaying()) << i;
    // Moved before it started: the sound itself already sits at the enemy.
    EXPECT_EQ(pooled[i]->sound().position(), enemies[i]) << i;
    EXPECT_EQ(pooled[i]->object().transform().position(), enemies[i]) << i;
  }
  EXPECT_EQ(defeatPool().GetAudioSource(), nullptr);
  // The sixth sound must be dropped rather than take over a source that is still busy with an
  // earlier enemy.
  for (const auto& source : pooled) EXPECT_NE(source->object().transform().position(), enemies[5]);

  frames(61);  // the one-second clips have ended at every pitch up to 1.25
  EXPECT_NE(defeatPool().GetAudioSource(), nullptr);
}

TEST_F(SoundsTest, PooledSourcesAreHeardFromTheEnemyEvenFromAFlatTemplate) {
  // Replaces the template from SetUp and has to come before loadLevel, since the pool makes its
  // copies while the scene loads. This one does not ask for spatial sound, so the spatial flag
  // checked below has to be set on the way to playing.
  writeTemplate("PooledSound", R"({"name": "PooledSound", "components": [{"type": "AudioSource"}]})");
  loadLevel("Level");
  frames(1);
  const glm::vec3 enemy{30.0f, 0.0f, -12.0f};
  Sounds::Instance->PlayEnemyDefeatSound(enemy, enemyClips());
  AudioSource& played = *defeatPool().pooledAudioSources[0];
  ASSERT_TRUE(played.isPlaying());
  EXPECT_TRUE(played.sound().spatial());
  EXPECT_EQ(played.sound().position(), enemy);
}

TEST_F(SoundsTest, AOneEntryArrayAlwaysPlaysThatEntryAtItsVolumeWithARandomPitch) {
  loadLevel("Level", 5, R"([{"clip": "test.defeatB", "volume": 0.3}])");
  std::set<float> pitches;
  // Stopping entry 0 at the end of each round frees it for the next. Without that, later rounds
  // would go to entries 1 to 4 and then be dropped, and the checks would keep reading the pitch of
  // round one.
  for (int round = 0; round < 20; ++round) {
    Sounds::Instance->PlayEnemyDefeatSound({1, 2, 3}, enemyClips());
    AudioSource& played = *defeatPool().pooledAudioSources[0];
    EXPECT_EQ(played.clip, "test.defeatB");
    EXPECT_FLOAT_EQ(played.volume, 0.3f);
    EXPECT_GE(played.pitch, 0.8f);
    EXPECT_LE(played.pitch, 1.25f);
    pitches.insert(played.pitch);
    played.stop();
  }
  // Twenty draws from a continuous range should hardly ever repeat; a pitch fixed once would leave
  // a single value in the set.
  EXPECT_GT(pitches.size(), 10u);
}

TEST_F(SoundsTest, TheIndexIsDrawnBeforeThePitch) {
  loadLevel("Level");
  // The two kinds of sound differ in their pitch range: 0.8 to 1.25 for a defeat, 0.95 to 1.2 for
  // an attack.
  struct Call {
    bool defeat;
    float low, high;
  };
  for (Call call : {Call{true, 0.8f, 1.25f}, Call{false, 0.95f, 1.2f}}) {
    // A copy of the generator, so drawing from it predicts the next values without using them up.
    // It must be taken right before the call under test. If Sounds drew the pitch first, both the
    // clip and the pitch could differ from the prediction.
    Random replay = runtime().random();
    const int index = replay.range(0, 2);
    const float pitch = replay.range(call.low, call.high);
    if (call.defeat)
      Sounds::Instance->PlayEnemyDefeatSound({}, enemyClips());
    else
      Sounds::Instance->PlayRandomEnemyAttackSound({}, enemyClips());
    // Each kind has its own pool and is played once, so the sound is in entry 0 both times.
    auto& pool = component<SoundObjectPool>(call.defeat ? "DefeatPool" : "AttackPool");
    AudioSource& played = *pool.pooledAudioSources[0];
    EXPECT_EQ(played.clip, enemyClips().audioClips[static_cast<size_t>(index)].clip);
    // Index 0 is the clip with volume 0.9 in the scene; the other one gives no volume and gets
    // 0.5.
    EXPECT_FLOAT_EQ(played.volume, index == 0 ? 0.9f : 0.5f);
    EXPECT_FLOAT_EQ(played.pitch, pitch);
  }
}

TEST_F(SoundsTest, APoolOfNoneDropsEverySound) {
  loadLevel("Level", 0);
  EXPECT_TRUE(defeatPool().pooledAudioSources.empty());
  Sounds::Instance->PlayEnemyDefeatSound({}, enemyClips());
  EXPECT_EQ(defeatPool().GetAudioSource(), nullptr);
  // A negative amount builds no sources, just as zero does, and must not be turned into a huge
  // unsigned count.
  loadLevel("Negative", -3);
  EXPECT_TRUE(defeatPool().pooledAudioSources.empty());
}

TEST_F(SoundsTest, APickUpRestartsItsSound) {
  loadLevel("Level");
  AudioSource& pickUp = component<AudioSource>("Sounds/PickUp");
  sounds().PlayEnergyPickUpSound();
  // Thirty frames at 60 per second put playback at 0.5 s. The second call then has to bring it
  // back to exactly 0 while the sound is still playing, before another frame runs.
  frames(30);
  EXPECT_NEAR(pickUp.playbackTime(), 0.5f, 0.01f);
  sounds().PlayEnergyPickUpSound();
  EXPECT_TRUE(pickUp.isPlaying());
  EXPECT_EQ(pickUp.playbackTime(), 0.0f);
}

TEST_F(SoundsTest, ADamageHitPlaysOneOfItsAlternatives) {
  loadLevel("Level");
  AudioSource& damage = component<AudioSource>("Sounds/Damage");
  std::set<std::string> heard;
  // With two equally likely clips, the chance that twenty plays use just one of them is about two
  // in a million.
  for (int i = 0; i < 20; ++i) {
    sounds().PlayDamageHitSound();
    EXPECT_TRUE(damage.isPlaying());
    ASSERT_NE(damage.currentClip(), nullptr);
    heard.insert(damage.currentClip()->name());
  }
  EXPECT_EQ(heard, (std::set<std::string>{"test.hitA", "test.hitB"}));

  sounds().damageSoundClips.clear();  // no alternatives: its own clip, no fault
  sounds().PlayDamageHitSound();
  EXPECT_TRUE(damage.isPlaying());
}

TEST_F(SoundsTest, InstanceIsTheFirstLiveSoundsAndPassesToTheNextScene) {
  loadLevel("First");
  // Good for comparison until the next scene load, which destroys the object it points to.
  Sounds* first = &sounds();
  EXPECT_EQ(Sounds::Instance.get(), first);

  // A second Sounds in the same scene does not take over.
  auto& extra = runtime().createObject("Extra").addComponent<Sounds>();
  EXPECT_EQ(Sounds::Instance.get(), first);
  EXPECT_NE(&extra, first);

  // An empty scene brings no new Sounds to overwrite the pointer, so it has to become null through
  // the old one's end alone.
  writeScene("NoSounds", R"({"objects": []})");
  runtime().loadScene("NoSounds");
  EXPECT_EQ(Sounds::Instance.get(), nullptr) << "the old scene's Sounds is gone";

  loadLevel("Second");
  EXPECT_EQ(Sounds::Instance.get(), &sounds());
  frames(1);
  // Playing through the new Instance shows that it is tied to this scene's pool, not merely that
  // the pointer changed.
  Sounds::Instance->PlayEnemyDefeatSound({}, enemyClips());
  EXPECT_TRUE(defeatPool().pooledAudioSources[0]->isPlaying());
}

TEST_F(SoundsTest, InstanceIsSetFromTheNewSoundsCreationOn) {
  loadLevel("First");
  // Objects are created in the order listed. Before runs ahead of the new Sounds and After runs
  // behind it, so the two probes record Instance on either side of its creation.
  writeScene("Next", R"({"objects": [
    {"name": "Before", "components": [{"type": "InstanceProbe"}]},
    {"name": "Sounds", "components": [{"type": "Sounds"}]},
    {"name": "After", "components": [{"type": "InstanceProbe"}]}]})");
  runtime().loadScene("Next");
  EXPECT_EQ(component<InstanceProbe>("Before").seen, nullptr) << "the old scene's Sounds is gone by then";
  EXPECT_EQ(component<InstanceProbe>("After").seen, &sounds());
}

TEST_F(SoundsTest, SoundManagerStartsItsSourceAtItsFirstFrame) {
  writeScene("Menu", R"({"objects": [{"name": "Ambience", "components": [
    {"type": "AudioSource", "clip": "test.chime", "loop": true}, {"type": "SoundManager"}]}]})");
  runtime().loadScene("Menu");
  AudioSource& ambience = component<AudioSource>("Ambience");
  // Loading alone leaves the source silent; it is SoundManager's first frame that starts it, so a
  // check made between the two must expect silence.
  EXPECT_FALSE(ambience.isPlaying());
  frames(1);
  EXPECT_TRUE(ambience.isPlaying());
}

}  // namespace
}  // namespace outrider::testing
