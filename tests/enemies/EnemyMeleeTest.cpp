// The melee enemies of the game's templates: striking from 2 m with a metre of
// hysteresis, strikes that finish before it walks on, side-steps of the
// Avoiding type, the blade that costs energy once per swing, and switching off.

#include <cmath>

#include "EnemyFixture.h"
#include "platform/audio/SoundSource.h"
#include "support/FrameStep.h"

namespace outrider::testing {
namespace {

// Walks a melee enemy up to the bike and checks its moves between the Chase, Attack and Avoid
// states together with the agent, the animation and the player's energy. The loader always names
// the enemy "Melee", whichever template it copies, because the accessors look it up by that name.
// Strikes are read from the animation state machine on the child "Model", since a strike has to
// play to its end before the state may change. The side-step tests instead keep the bike moving
// out of reach, so that the enemy goes on chasing.
class EnemyMeleeTest : public EnemyFixture {
 protected:
  void loadMelee(const glm::vec3& bikeAt, const std::string& overrides = "{}", const std::string& name = "MeleeEnemy") {
    loadArena(enemy(name, {0, 0, 0}, overrides, "Melee"), bikeAt);
    frames(1);
  }
  EnemyMeleeAIBasic& ai() { return component<EnemyMeleeAIBasic>("Melee"); }
  NavigationAgent& agent() { return component<NavigationAgent>("Melee"); }
  AnimationStateMachine& anim() { return component<AnimationStateMachine>("Melee/Model"); }
  glm::vec3 enemyAt() { return runtime().findByName("Melee")->transform().position(); }
  // While the animation blends into a strike, the current state is still the old one without the
  // tag, so the next state's name is looked at as well.
  bool striking() { return anim().currentStateHasTag("Attack") || anim().nextStateName().starts_with("Strike"); }
  // Walks up to a bike standing `gap` metres ahead, until it attacks.
  void meetBike(float gap = 1.8f) {
    // The enemy has to reach the bike by walking before the bike is put at the wanted gap. The
    // default gap, with the 0.6 m of height, measures about 1.9 m, inside the 2 m attack distance.
    // A gap has to stay under 3 m or the enemy walks on again.
    ASSERT_TRUE(until([&] { return ai().enemyState == State::Attack; }, 10.0f));
    putBike(enemyAt() + glm::vec3(0, 0.6f, gap));
  }
};

TEST_F(EnemyMeleeTest, AtExactlyTwoMetresItAttacksAndStrikesOnItsFirstAttackFrame) {
  loadMelee({0, 0.6f, 30});
  EXPECT_GE(ai().walkSpeed, 2.5f);
  EXPECT_LE(ai().walkSpeed, 5.0f);
  // A full counter makes the first strike due at once, without waiting out an interval.
  EXPECT_FLOAT_EQ(ai().attackCounter, ai().attackTime) << "the counter starts full";
  seconds(1.0f);
  EXPECT_EQ(ai().enemyState, State::Chase);
  EXPECT_FLOAT_EQ(agent().speed, ai().walkSpeed);
  EXPECT_TRUE(anim().getBool("Walking"));

  // The farthest float position that still measures as 2 m, so this checks that the limit itself
  // belongs to the attack range.
  putBike(pointAtDistance(enemyAt(), 2.0f));
  frames(1);
  EXPECT_EQ(ai().enemyState, State::Attack);
  EXPECT_FALSE(agent().updateRotation);
  // Switching state and striking take two frames: the attack logic first runs in the frame after
  // the switch.
  EXPECT_FALSE(striking()) << "no strike in the frame it switches";
  frames(1);
  EXPECT_TRUE(striking());
  EXPECT_FALSE(anim().getBool("Walking"));
  EXPECT_TRUE(agent().isStopped());
}

TEST_F(EnemyMeleeTest, ItKeepsStrikingUpToThreeMetresAndWalksOnOnlyWhenTheStrikeIsOver) {
  loadMelee({0, 0.6f, 10});
  meetBike(2.5f);
  // 3 m is the 2 m attack distance plus the metre of hysteresis. The enemy would not start an
  // attack from here, but it must not leave one either.
  putBike(pointAtDistance(enemyAt(), 3.0f));
  for (int i = 0; i < 60 * 6; ++i) {
    frames(1);
    ASSERT_EQ(ai().enemyState, State::Attack) << "within attackDistance + 1 it stays";
  }

  ASSERT_TRUE(until([&] { return striking(); }, 5.0f));
  // 3.2 m is out of range, and the bike is moved while a strike is playing, so the enemy wants to
  // leave but has to wait.
  putBike(enemyAt() + glm::vec3(0, 0, 3.2f));
  bool strikeShownBefore = true;
  for (int i = 0; i < 120 && ai().enemyState == State::Attack; ++i) {
    // Sampled before the frame is run. When the state changes, this still holds what was playing
    // just before, which must not be a strike or a blend.
    strikeShownBefore = anim().currentStateHasTag("Attack") || anim().isInTransition();
    frames(1);
  }
  ASSERT_EQ(ai().enemyState, State::Chase);
  EXPECT_FALSE(strikeShownBefore) << "it left while a strike was still playing";
  EXPECT_TRUE(agent().updateRotation);
  EXPECT_FALSE(agent().isStopped());
  EXPECT_FLOAT_EQ(ai().attackCounter, ai().attackTime) << "the next attack again opens with a strike";
  // A trigger left over from the attack would set off a strike while the enemy is walking.
  EXPECT_FALSE(anim().isTriggerSet("Strike1"));
  EXPECT_FALSE(anim().isTriggerSet("Strike2"));
}

struct SwingCase {
  const char* name;
  float interval;  // between strikes
};
// Readable in test listings.
void PrintTo(const SwingCase& c, std::ostream* out) { *out << c.name; }

class MeleeSwingTest : public EnemyMeleeTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(MeleeSwingTest, TheBladeCostsEnergyOncePerSwingThroughTheBike) {
  // The same value goes in as minimum and maximum, so the interval between strikes is fixed.
  const std::string interval = std::to_string(GetParam().interval);
  loadMelee({0, 0.6f, 8}, R"({"EnemyMeleeAIBasic": {"minAttackTime": )" + interval + R"(, "maxAttackTime": )" +
                              interval + "}}");
  energy().maxEnergy = 1000.0f;
  meetBike();
  std::vector<float> hits;
  int swings = 0;
  bool wasStriking = false;
  // Read after the maximum has been raised, so that a change in the amount is not mistaken for a
  // hit.
  float last = energy().energyAmount;
  for (int i = 0; i < 60 * 12; ++i) {
    frames(1);
    // A swing is counted when the Attack tag appears, not in each frame that shows it.
    if (anim().currentStateHasTag("Attack") && !wasStriking) ++swings;
    wasStriking = anim().currentStateHasTag("Attack");
    if (energy().energyAmount < last) {
      EXPECT_FLOAT_EQ(last - energy().energyAmount, 15.0f);
      hits.push_back(static_cast<float>(i) * kFrame);
    }
    last = energy().energyAmount;
  }
  ASSERT_GE(swings, 3);
  // After a hit the player is invincible for 1.5 s. One frame is allowed because hits are noticed
  // only at frame ends.
  for (size_t i = 1; i < hits.size(); ++i)
    EXPECT_GE(hits[i] - hits[i - 1], 1.5f - kFrame) << "no hit while the player is invincible";
  // At 2.5 s between strikes the invincibility has run out before the next swing, so hits and
  // swings match. At 0.6 s some swings pass through a player who is still invincible, so there are
  // fewer hits.
  if (GetParam().interval >= 2.0f)
    EXPECT_EQ(static_cast<int>(hits.size()), swings) << "every swing through the bike costs energy once";
  else
    EXPECT_LT(static_cast<int>(hits.size()), swings);
}

INSTANTIATE_TEST_SUITE_P(Intervals, MeleeSwingTest,
                         ::testing::Values(SwingCase{"SlowerThanInvincibility", 2.5f},
                                           SwingCase{"FasterThanInvincibility", 0.6f}),
                         [](const ::testing::TestParamInfo<SwingCase>& info) { return std::string(info.param.name); });

TEST_F(EnemyMeleeTest, StrikesPlayTheirSoundWhereTheEnemyStands) {
  loadMelee({0, 0.6f, 8});
  meetBike();
  bool heard = false;
  for (int i = 0; i < 60 * 4 && !heard; ++i) {
    frames(1);
    for (const auto& voice : component<SoundObjectPool>("Sounds/AttackPool").pooledAudioSources)
      if (voice->isPlaying()) {
        heard = true;
        // The sound is placed at the enemy itself, and it stands still while striking, so one
        // centimetre is enough.
        EXPECT_LT(glm::distance(voice->sound().position(), enemyAt()), 0.01f);
        const std::string& clip = voice->clip;
        EXPECT_TRUE(clip == "enemyStrike1" || clip == "enemyStrike2") << clip;
      }
  }
  EXPECT_TRUE(heard);
}

TEST_F(EnemyMeleeTest, RunningOutOfEnergyMidStrikeSwitchesItOffInThatFrame) {
  loadMelee({0, 0.6f, 8});
  meetBike();
  ASSERT_TRUE(until([&] { return anim().currentStateHasTag("Attack"); }, 5.0f));
  energy().PlayerOutOfEnergy();
  frames(1);
  EXPECT_FALSE(ai().enabled());
  // The state machine may already have used up the trigger within this frame and be blending into
  // the taunt, so either sign is accepted.
  EXPECT_TRUE(anim().isTriggerSet("PlayerOutOfEnergy") || anim().nextStateName() == "Taunt");
  const CapsuleCollider& body = component<CapsuleCollider>("Melee");
  EXPECT_EQ(body.axis, CapsuleAxis::Z);
  // Unlike the ranged enemy's, this body collider also moves down by half a metre when it is laid
  // flat.
  EXPECT_EQ(body.centre, glm::vec3(0, -0.5f, -1));
  EXPECT_TRUE(agent().enabled()) << "the agent stays on until the enemy leaves";
  EXPECT_TRUE(agent().isStopped());
}

TEST_F(EnemyMeleeTest, AggressiveModeWalksFasterAndStrikesSooner) {
  loadMelee({0, 0.6f, 8});
  const float walk = ai().walkSpeed;
  ai().SetAggressiveMode();
  EXPECT_FLOAT_EQ(ai().minAttackTime, 1.6f);
  EXPECT_FLOAT_EQ(ai().maxAttackTime, 3.2f);
  frames(1);
  EXPECT_FLOAT_EQ(agent().speed, walk * 1.25f) << "from the next chase frame";
  meetBike();
  energy().maxEnergy = 1000.0f;
  std::vector<float> intervals;
  // Starts with the interval drawn before this loop, so only later draws, made with the shortened
  // limits, are collected.
  float drawn = ai().attackTime;
  for (int i = 0; i < 60 * 30; ++i) {
    frames(1);
    if (ai().attackTime != drawn) intervals.push_back(drawn = ai().attackTime);
  }
  // At 3.2 s at most, 30 s has room for about nine intervals. Five leaves slack for strikes, and
  // for equal draws in a row, which show no change.
  ASSERT_GE(intervals.size(), 5u);
  for (float t : intervals) {
    EXPECT_GE(t, 1.6f);
    EXPECT_LE(t, 3.2f);
  }
}

// The bike runs round a wide circle ahead of the enemy, so it walks on and on.
class SideStepTest : public EnemyMeleeTest {
 protected:
  // A decision is a moment when the enemy considers a side-step, whether or not it takes one.
  // `longest` is in seconds and covers only side-steps that ended within the run.
  struct Tally {
    int decisions = 0, sideSteps = 0;
    float longest = 0.0f;
  };
  Tally chaseFor(float duration) {
    Tally tally;
    float counter = ai().avoidCheckCounter, began = 0.0f;
    State state = ai().enemyState;
    for (int i = 0; i < static_cast<int>(duration * 60.0f); ++i) {
      const float t = static_cast<float>(i) * kFrame;
      // The bike moves at 30 x 0.2 = 6 m/s, faster than the top walking speed of 5, so the enemy
      // cannot catch up. At time zero it is at z = 30, where the tests loaded it, so it does not
      // jump.
      putBike({30.0f * std::sin(t * 0.2f), 0.6f, 30.0f * std::cos(t * 0.2f)});
      frames(1);
      const State now = ai().enemyState;
      // The check counter grows while the enemy chases and falls back when a decision is made, so
      // a drop marks one decision.
      if (state == State::Chase && ai().avoidCheckCounter < counter) ++tally.decisions;
      if (state == State::Chase && now == State::Avoid) {
        ++tally.sideSteps;
        began = t;
      }
      if (state == State::Avoid && now != State::Avoid) tally.longest = std::max(tally.longest, t - began);
      EXPECT_NE(now, State::Attack) << "the bike stays out of reach";
      counter = ai().avoidCheckCounter;
      state = now;
    }
    return tally;
  }
};

TEST_F(SideStepTest, BasicEnemiesNeverSideStep) {
  loadMelee({0, 0.6f, 30});
  const Tally tally = chaseFor(60.0f);
  EXPECT_EQ(tally.sideSteps, 0);
}

TEST_F(SideStepTest, RankFourSideStepsInAboutFourDecisionsOfFiveAndEachEndsWithinTwoSeconds) {
  loadMelee({0, 0.6f, 30}, R"({"EnemyMeleeAIBasic": {"enemyType": "Avoiding", "avoidFrequencyRank": 4,
                                "minAvoidCheckTime": 5, "maxAvoidCheckTime": 10}})");
  // Checks come 5 to 10 s apart and a side-step adds up to 2 s, so even the slowest run gives 400
  // / 12, about 33 decisions.
  const Tally tally = chaseFor(400.0f);
  ASSERT_GE(tally.decisions, 30);
  // Rank 4 stands for four chances in five, and the wide tolerance allows for the scatter of a few
  // dozen random choices.
  EXPECT_NEAR(static_cast<float>(tally.sideSteps) / static_cast<float>(tally.decisions), 0.8f, 0.15f)
      << tally.sideSteps << " side-steps in " << tally.decisions << " decisions";
  EXPECT_LE(tally.longest, 2.0f + 2 * kFrame);
}

TEST_F(EnemyMeleeTest, ASideStepEndsInTheAttackWhenTheBikeComesClose) {
  // With both limits at 0.5 s a side-step comes up soon. The avoid time of 5 s keeps the timer
  // from ending it in the single frame below, so the change has to come from the bike's distance,
  // about 1.6 m.
  loadMelee({0, 0.6f, 30}, R"({"EnemyMeleeAIBasic": {"enemyType": "Avoiding", "avoidFrequencyRank": 4,
                                "minAvoidCheckTime": 0.5, "maxAvoidCheckTime": 0.5, "avoidTime": 5}})");
  ASSERT_TRUE(until([&] { return ai().enemyState == State::Avoid; }, 10.0f));
  putBike(enemyAt() + glm::vec3(0, 0.6f, 1.5f));
  frames(1);
  EXPECT_EQ(ai().enemyState, State::Attack);
  // The counter is cleared on leaving early, so the next side-step gets its full time.
  EXPECT_FLOAT_EQ(ai().avoidCounter, 0.0f);
}

}  // namespace
}  // namespace outrider::testing
