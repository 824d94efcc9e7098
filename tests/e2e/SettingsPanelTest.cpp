// The settings panel and the controls layout editor, played by the real
// program through their on-screen buttons and pointer drags, checked through
// the state dump, the event log and the store.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "e2e/GameRun.h"
#include "e2e/RunReadings.h"
#include "e2e/TimelineLines.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/PlayerSettings.h"
#include "support/CaseNames.h"

namespace outrider::e2e {
namespace {

// Both prefixes end in a slash so that a control's name can be appended. The editor is a sibling
// of the panel, not a child of its card: kCard + "ControlsLayout" is the button that opens it,
// kEditor the screen it opens.
const std::string kCard = "SettingsPanel/Panel/Dim/Card/";
const std::string kEditor = "SettingsPanel/ControlsLayout/";

// A finger pressed at `from`, slid to each point in turn, lifted at the last.
std::vector<Json> drag(double t, glm::vec2 from, const std::vector<glm::vec2>& through) {
  // Events are 0.1 s apart: a drag begun at 1.6 through two points moves at 1.7 and 1.8 and lifts
  // at 1.9. A tap that follows must come later than that. `through` needs at least one point,
  // since the lift reads its last.
  std::vector<Json> lines = {pointer(t, "down", from.x, from.y)};
  for (glm::vec2 at : through) lines.push_back(pointer(t += 0.1, "move", at.x, at.y));
  lines.push_back(pointer(t + 0.1, "up", through.back().x, through.back().y));
  return lines;
}
// A missing object counts as not in play, so a false answer alone doesn't tell a hidden object
// from one that is gone.
bool inPlay(const GameRun& run, const std::string& path) {
  Json object = run.object(path);
  return !object.is_null() && object["inPlay"].get<bool>();
}
// Reads the store in the run's own data folder, so it shows what the program left there rather
// than what it held in memory.
PlayerSettings stored(const GameRun& run) { return PlayerSettings::read(*KeyValueStore::open(run.dir() / "data")); }
Json placement(const GameRun& run, const std::string& path) { return run.component(path, "RectPlacement"); }
double bikeSpeed(const GameRun& run) {
  // The dump is kept in a local because the loops below hold references into it. With no
  // BikeControl in the scene the answer is -1, which fails a check for a minimum speed instead of
  // passing as a standing bike.
  const Json dump = run.state();
  for (const auto& o : dump["objects"])
    for (const auto& c : o["components"])
      if (c["type"] == "BikeControl") return c["speed"].get<double>();
  return -1.0;
}

// The panel is open from about 1.0 s, so the steps added to this start at 1.3. Timelines further
// down are built from this one and from kCard, and must stay below both, as globals in one file
// are initialised in order.
const std::vector<Json> kOpenFromMainMenu = tap(1.0, "SettingsButton");

// ------------------------------------------------------------------ the panel

TEST(SettingsFromTheMainMenu, EveryChoiceIsStoredAtOnceAndShownOnThePanel) {
  GameRun run("settings-choices");
  std::vector<Json> timeline = kOpenFromMainMenu;
  double t = 1.3;
  // Moves the shared clock `t` on by 0.15 s a tap. The 15 taps below take it from 1.3 to 3.55, and
  // the run's length is worked out from where it ends, so added taps lengthen the run by
  // themselves.
  auto taps = [&](const std::string& control, int times) {
    for (int i = 0; i < times; ++i, t += 0.15) timeline = timeline + tap(t, kCard + control);
  };
  // Volume goes in steps of 10 from a default of 80, so three presses give 50.
  taps("Music/Less", 3);
  taps("Effects/More", 2);       // already at the top
  taps("RenderScale/Less", 7);   // held at the bottom of its range
  taps("Palette/Switch", 1);
  taps("FrameCounter/Switch", 2);  // on and off again
  run.input(timeline);
  ASSERT_EQ(run.play("MainMenu", static_cast<float>(t + 0.3)), 0) << run.stderrText();

  const PlayerSettings settings = stored(run);
  EXPECT_EQ(settings.musicVolume, 50);
  EXPECT_EQ(settings.effectsVolume, 100);
  EXPECT_EQ(settings.renderScale, PlayerSettings::kMinRenderScale);
  EXPECT_EQ(settings.palette, Palette::ColourSafe);
  EXPECT_FALSE(settings.frameCounter);
  EXPECT_EQ(shown(run, kCard + "Music/Value"), "50 %");
  EXPECT_EQ(shown(run, kCard + "Effects/Value"), "100 %");
  EXPECT_EQ(shown(run, kCard + "RenderScale/Value"), "50 %");
  EXPECT_EQ(shown(run, kCard + "Palette/Switch/Caption"), "ON");
  EXPECT_EQ(shown(run, kCard + "FrameCounter/Switch/Caption"), "OFF");

  // Every change writes the settings once; presses at a limit change nothing.
  int changes = 0;
  // The music key is written with the whole settings whichever of them changed, so counting it
  // counts the saves. That makes 3 for the music, 5 of the 7 render scale presses, 1 for the
  // palette and 2 for the frame counter, 11 in all; the effects presses add none.
  for (const Json& e : run.events("store.write")) changes += e["key"] == PlayerSettings::kMusicVolumeKey;
  EXPECT_EQ(changes, 3 + 5 + 1 + 2);

  // A second start of the program on the same data folder, with a timeline that just opens the
  // panel.
  run.input(kOpenFromMainMenu);
  ASSERT_EQ(run.play("MainMenu", 1.5f), 0) << run.stderrText();
  EXPECT_EQ(shown(run, kCard + "Music/Value"), "50 %") << "the panel opens on what was stored";
}

TEST(SettingsFromTheMainMenu, BackAndTheBackKeyCloseOnlyThePanel) {
  GameRun run("settings-back");
  // Three openings, closed by Back, by the back key and by Back again. The extra Back at 2.65
  // follows 0.05 s after the last one and must neither reopen the panel nor reach the menu below.
  run.input(kOpenFromMainMenu + tap(1.3, kCard + "Back") + tap(1.6, "SettingsButton") + key(2.0, "escape") +
            tap(2.3, "SettingsButton") + tap(2.6, kCard + "Back") + tap(2.65, kCard + "Back"));
  ASSERT_EQ(run.play("MainMenu", 3.0f), 0) << run.stderrText();
  EXPECT_EQ(run.state()["scene"], "MainMenu");
  EXPECT_NEAR(run.state()["time"].get<double>(), 3.0, 0.05) << "the back key did not quit through the menu under it";
  // Closing takes the panel out of the scene rather than hiding it.
  EXPECT_TRUE(run.object("SettingsPanel").is_null());
  EXPECT_TRUE(inPlay(run, "Menu/Play"));
  EXPECT_EQ(run.calls("OpenSettings").size(), 3u);
}

TEST(SettingsFromTheMainMenu, KeysMoveTheFocusOnThePanel) {
  GameRun run("settings-focus");
  // The first key shows the focus on the panel's largest button, Enter presses it.
  run.input(kOpenFromMainMenu + key(1.3, "down") + key(1.6, "enter"));
  ASSERT_EQ(run.play("MainMenu", 2.0f), 0) << run.stderrText();
  // The largest button is the one for the controls layout, so finding the editor open shows that
  // both keys did their work.
  EXPECT_TRUE(inPlay(run, "SettingsPanel/ControlsLayout"));
}

TEST(SettingsFromTheMainMenu, PrivacyAsksTheConsentChoiceAgain) {
  GameRun run("settings-privacy");
  // The back key comes while the question is still open. Had it closed the question, the tap on No
  // would have nothing to press and no answer would be stored.
  run.input(kOpenFromMainMenu + tap(1.3, kCard + "Privacy") + key(1.6, "escape") +
            tap(1.9, "SettingsPanel/Privacy/Dim/Card/No"));
  ASSERT_EQ(run.play("MainMenu", 2.3f), 0) << run.stderrText();
  EXPECT_FALSE(inPlay(run, "SettingsPanel/Privacy")) << "answered";
  EXPECT_TRUE(inPlay(run, "SettingsPanel/Panel")) << "the back key waited for the answer";
  EXPECT_EQ(KeyValueStore::open(run.dir() / "data")->readString("ConsentInfo"), "NPA");
}

// One way of pausing a level and the panel that pause shows. `words` becomes the test's name,
// while `scene` also names the run, so two cases with the same scene would share a run name.
struct Paused {
  const char* words;
  const char* scene;
  std::vector<Json> pause;  // the player's way to the panel
  const char* settingsButton;
  const char* panel;
};
// Found by googletest through the argument's type; without it a failing case would be printed as
// the raw bytes of the struct.
void PrintTo(const Paused& paused, std::ostream* out) { *out << paused.words; }

class SettingsFromAPause : public ::testing::TestWithParam<Paused> {};

TEST_P(SettingsFromAPause, BackReturnsToThePauseWhichStaysPaused) {
  const Paused& p = GetParam();
  GameRun run(std::string("settings-pause-") + p.scene);
  // The settings are opened twice from the same pause, closed once by Back and once by the back
  // key. The single press on More takes the music from 80 to 90, which shows that the panel works
  // while time stands still.
  run.input(p.pause + tap(1.5, p.settingsButton) + tap(1.8, kCard + "Music/More") + tap(2.1, kCard + "Back") +
            tap(2.4, p.settingsButton) + key(2.7, "escape"));
  ASSERT_EQ(run.play(p.scene, 3.0f), 0) << run.stderrText();
  EXPECT_EQ(run.state()["scene"], p.scene);
  EXPECT_EQ(run.state()["timeScale"], 0.0) << "still paused";
  EXPECT_TRUE(run.object("SettingsPanel").is_null());
  EXPECT_TRUE(inPlay(run, p.panel));
  EXPECT_EQ(stored(run).musicVolume, 90);

  // Played as a run of its own, because the first one has to end while still paused.
  GameRun resumed(std::string("settings-pause-resumed-") + p.scene);
  resumed.input(p.pause + tap(1.5, p.settingsButton) + key(1.8, "escape") + key(2.1, "escape"));
  ASSERT_EQ(resumed.play(p.scene, 2.5f), 0) << resumed.stderrText();
  EXPECT_EQ(resumed.state()["timeScale"], 1.0) << "the first back key closed the settings, the second resumed";
  EXPECT_FALSE(inPlay(resumed, p.panel));
}

const std::vector<Json> kPauseButton = tap(1.0, "Hud/Menu");
// Point runs and transport levels are paused here by the window losing the player, and show
// ResumePanel when it is back. Both events are over before the settings are tapped at 1.5.
const std::vector<Json> kLeaveAndComeBack = {{{"t", 1.0}, {"window", "away"}}, {{"t", 1.2}, {"window", "back"}}};

// The words contain spaces, which test names may not, so they go through caseName first.
INSTANTIATE_TEST_SUITE_P(
    Levels, SettingsFromAPause,
    ::testing::Values(Paused{"mission", "Levelw1l2", kPauseButton, "PauseMenu/Dim/Card/Settings", "PauseMenu"},
                      Paused{"arena", "FightMap", kPauseButton, "PauseMenu/Dim/Card/Settings", "PauseMenu"},
                      Paused{"training", "TrainingArea", kPauseButton, "PauseMenu/Dim/Card/Settings", "PauseMenu"},
                      Paused{"point run left", "MainGame", kLeaveAndComeBack, "ResumePanel/Dim/Card/Settings",
                             "ResumePanel"},
                      Paused{"transport left", "Level1", kLeaveAndComeBack, "ResumePanel/Dim/Card/Settings",
                             "ResumePanel"}),
    [](const auto& info) { return testing::caseName(info.param.words); });

// ------------------------------------------------------------ the layout editor

const std::vector<Json> kOpenEditor = kOpenFromMainMenu + tap(1.3, kCard + "ControlsLayout");
// Accelerate (1078..1248 x 488..688) slid left over the brake, where it is
// held, and on to the free middle of the screen: centre (1163, 588) to (640, 400).
const std::vector<Json> kAccelerateToTheMiddle = drag(1.6, {1163, 588}, {{1000, 560}, {640, 400}});
// The gun's corner handle (its top left) pulled up and left into the missiles
// button: the width is held there, the height grows on.
const std::vector<Json> kGunGrown = drag(2.2, {1088, 216}, {{1048, 196}, {1028, 176}});
// The nitro's handle pushed far into it: held at the smallest size; then
// pressed in its middle, which moves it rather than resizing it.
const std::vector<Json> kNitroShrunk = drag(2.8, {1088, 362}, {{1200, 450}, {1300, 560}}) +
                                       drag(3.2, {1208, 432}, {{1198, 422}});

// Left, top, width and height in screen pixels, the form in which the stored layout keeps a
// button.
Json rect(float x, float y, float w, float h) { return Json::array({x, y, w, h}); }

TEST(ControlsLayoutEditor, DragsMoveAndResizeHeldAtTheLimitsAndAreStored) {
  GameRun run("layout-edit");
  run.input(kOpenEditor + kAccelerateToTheMiddle + kGunGrown + kNitroShrunk);
  ASSERT_EQ(run.play("MainMenu", 3.8f), 0) << run.stderrText();
  const Json layout = Json::parse(stored(run).controlsLayout);
  // The button is 170 x 200 and its centre ends at (640, 400), so its corner is at 640 - 85 = 555
  // and 400 - 100 = 300. Passing over the brake on the way leaves no trace.
  EXPECT_EQ(layout["AccelerateButton"], rect(555, 300, 170, 200));
  // The gun starts as 1078..1248 x 206..336. The handle moves by (-60, -40), which puts the top at
  // 166, but the left edge stops at 1062, where the missiles button ends (912 + 150). The right
  // and bottom edges stay, giving 186 x 170.
  EXPECT_EQ(layout["ShootButton"], rect(1062, 166, 186, 170));
  // Shrinking keeps the bottom right corner at (1248, 472), so the smallest size of 80 x 80 starts
  // at (1168, 392). The second drag moves it by (-10, -10) to (1158, 382).
  EXPECT_EQ(layout["NitroButton"], rect(1158, 382, 80, 80));
  EXPECT_EQ(layout["BrakeButton"], rect(912, 538, 150, 150)) << "untouched";
  // All nine buttons are stored, the ones left alone included.
  EXPECT_EQ(layout.size(), 9u);
  int layoutWrites = 0;
  for (const Json& e : run.events("store.write")) layoutWrites += e["key"] == PlayerSettings::kControlsLayoutKey;
  // One write each for the throttle and the gun and two for the nitro, which was dragged twice.
  EXPECT_EQ(layoutWrites, 4) << "stored as each finger lifts";
}

TEST(ControlsLayoutEditor, ResetPutsTheDefaultBackAndBackReturnsToThePanel) {
  GameRun run("layout-reset");
  run.input(kOpenEditor + kAccelerateToTheMiddle + tap(2.2, kEditor + "Reset") + tap(2.5, kEditor + "Back"));
  ASSERT_EQ(run.play("MainMenu", 2.8f), 0) << run.stderrText();
  EXPECT_EQ(stored(run).controlsLayout, "");
  EXPECT_FALSE(inPlay(run, "SettingsPanel/ControlsLayout"));
  EXPECT_TRUE(inPlay(run, "SettingsPanel/Panel"));
  const Json accelerate = placement(run, kEditor + "Screen/Accelerate");
  // Measured from the bottom right corner of a 1280 x 720 screen: the button's default right edge
  // is 1248 and its bottom edge 688, both 32 short.
  EXPECT_EQ(accelerate["position"], Json::array({-32, -32}));
}

TEST(ControlsLayoutEditor, TheStoredLayoutDrivesTheBikeWhereThePlayerPutIt) {
  GameRun run("layout-ride");
  run.input(kOpenEditor + kAccelerateToTheMiddle + kGunGrown);
  // The first run only makes the layout. The two below use the same data folder, and so start with
  // it stored.
  ASSERT_EQ(run.play("MainMenu", 2.8f), 0) << run.stderrText();

  // A thumb held where the player put the throttle.
  run.input({pointer(0.5, "down", 640, 400), pointer(3.0, "up", 640, 400)});
  ASSERT_EQ(run.play("MainGame", 3.0f), 0) << run.stderrText();
  // The throttle now covers 555..725 x 300..500. Counted from the bottom right corner that is 725
  // - 1280 = -555 and 500 - 720 = -220. The thumb at (640, 400) is on its centre.
  EXPECT_EQ(placement(run, "DrivingHud/Accelerate")["position"], Json::array({-555, -220}));
  EXPECT_GT(bikeSpeed(run), 10.0) << "pressing there drives";

  // No input this time: the mission level is loaded just to see where its own HUD, which also has
  // a gun, puts the buttons.
  run.input({});
  ASSERT_EQ(run.play("Levelw1l2", 0.5f), 0) << run.stderrText();
  EXPECT_EQ(placement(run, "Hud/Control/Driving/Accelerate")["position"], Json::array({-555, -220}));
  EXPECT_EQ(placement(run, "Hud/Gun")["size"], Json::array({186, 170}));
}

// Edited from a level's pause: the HUD under the pause moves at once, and the
// ride goes on with the throttle where the player put it.
TEST(ControlsLayoutEditor, ALayoutMadeInAPauseMovesTheHudUnderIt) {
  GameRun run("layout-in-pause");
  const std::vector<Json> toTheEditor =
      tap(0.5, "Hud/Menu") + tap(0.8, "PauseMenu/Dim/Card/Settings") + tap(1.1, kCard + "ControlsLayout");
  // Leaves in the reverse order: editor, settings, pause. The finger goes down at 3.0, after the
  // game has resumed, and is never lifted, so the throttle is still held when the speed is read at
  // 5.0.
  run.input(toTheEditor + kAccelerateToTheMiddle + tap(2.2, kEditor + "Back") + tap(2.4, kCard + "Back") +
            tap(2.6, "PauseMenu/Dim/Card/Resume") + std::vector<Json>{pointer(3.0, "down", 640, 400)});
  ASSERT_EQ(run.play("Levelw1l2", 5.0f), 0) << run.stderrText();
  EXPECT_EQ(placement(run, "Hud/Control/Driving/Accelerate")["position"], Json::array({-555, -220}));
  EXPECT_GT(bikeSpeed(run), 10.0);
}

// Every kind of level puts its driving and shoot buttons where the stored layout says.
struct LayoutLevel {
  // `shoots` says whether the level's HUD has a shoot button at all; the test checks its absence
  // as well as its place.
  const char* scene;
  bool shoots;
};
void PrintTo(const LayoutLevel& level, std::ostream* out) { *out << level.scene; }

class StoredLayoutInEveryHud : public ::testing::TestWithParam<LayoutLevel> {};

// The placement of the first object carrying a control of this type.
Json placementOfControl(const GameRun& run, const std::string& control) {
  // Searches by component type because the HUDs keep their buttons under different paths, such as
  // DrivingHud in MainGame and Hud/Control/Driving in a mission level. An object's components are
  // all read before deciding, as the placement may stand before or after the control. Null means
  // no such control, or one without a placement.
  const Json dump = run.state();
  for (const auto& o : dump["objects"]) {
    Json placed = nullptr;
    bool isControl = false;
    for (const auto& c : o["components"]) {
      if (c["type"] == "RectPlacement") placed = c;
      isControl = isControl || c["type"] == control;
    }
    if (isControl) return placed;
  }
  return nullptr;
}

TEST_P(StoredLayoutInEveryHud, PutsTheButtonsWhereThePlayerDid) {
  GameRun run(std::string("layout-every-hud-") + GetParam().scene);
  {
    // The default with the throttle and the gun swapped over: both right-hand corners.
    PlayerSettings settings;
    // The throttle is taller than the gun and now ends at 406, so the nitro has moved from 352
    // down to 412 to keep clear of it. All nine buttons are given and none overlap.
    settings.controlsLayout = R"({"LeftButton": [32, 538, 150, 150], "RightButton": [198, 538, 150, 150],
      "AccelerateButton": [1078, 206, 170, 200], "BrakeButton": [912, 538, 150, 150],
      "HandBrakeButton": [912, 418, 150, 104], "NitroButton": [1078, 412, 170, 120],
      "ShootButton": [1078, 558, 170, 130], "ShootMissileButton": [912, 282, 150, 120],
      "Shoot3Button": [766, 418, 130, 130]})";
    settings.write(*KeyValueStore::open(run.dir() / "data"));
  }
  ASSERT_EQ(run.play(GetParam().scene, 0.3f), 0) << run.stderrText();
  const Json accelerate = placementOfControl(run, "AccelerateButton");
  ASSERT_FALSE(accelerate.is_null());
  // The throttle now sits in the upper half, so it is anchored to the top right corner: its right
  // edge is 32 in from the side and its top edge 206 down.
  EXPECT_EQ(accelerate["anchor"], "topRight");
  EXPECT_EQ(accelerate["position"], Json::array({-32, 206}));
  const Json gun = placementOfControl(run, "ShootButton");
  // Compared both ways: a level that shoots must have the button and one that doesn't must not. It
  // is an ASSERT because the position below can't be read from null.
  ASSERT_EQ(gun.is_null(), !GetParam().shoots);
  if (GetParam().shoots) {
    EXPECT_EQ(gun["position"], Json::array({-32, -32}));
  }
  // A rejected layout would be reported on the error output, so silence here shows that this one
  // was accepted.
  EXPECT_EQ(run.stderrText().find("controls layout"), std::string::npos) << run.stderrText();
}

INSTANTIATE_TEST_SUITE_P(Levels, StoredLayoutInEveryHud,
                         ::testing::Values(LayoutLevel{"MainGame", false}, LayoutLevel{"Islands", false},
                                           LayoutLevel{"Levelw2l1", true}, LayoutLevel{"FightMap2", true},
                                           LayoutLevel{"TrainingArea", true}, LayoutLevel{"Level2", false},
                                           LayoutLevel{"WeaponRange", true}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(ControlsLayoutEditor, ADamagedStoredLayoutFallsBackToTheDefaultWithOneMessage) {
  GameRun run("layout-damaged");
  {
    PlayerSettings damaged;
    // Readable JSON, but with one button of the nine, and that one 10 x 10 where the editor stops
    // at 80 x 80.
    damaged.controlsLayout = R"({"AccelerateButton": [600, 300, 10, 10]})";
    damaged.write(*KeyValueStore::open(run.dir() / "data"));
  }
  // Going on into the editor makes a second user of the stored layout after the level's HUD, which
  // is what puts the single message to the test.
  run.input(tap(0.5, "Hud/Menu") + tap(1.0, "PauseMenu/Dim/Card/Settings") + tap(1.3, kCard + "ControlsLayout"));
  ASSERT_EQ(run.play("Levelw1l2", 1.6f), 0) << run.stderrText();
  EXPECT_EQ(placement(run, "Hud/Control/Driving/Accelerate")["position"], Json::array({-32, -32}));
  EXPECT_EQ(placement(run, kEditor + "Screen/Accelerate")["size"], Json::array({170, 200}))
      << "the editor opens on the default";
  const std::string errors = run.stderrText();
  const std::string message = "the stored controls layout is not used";
  ASSERT_NE(errors.find(message), std::string::npos) << errors;
  // The first and the last place where the message is found are the same, so it occurs exactly
  // once.
  EXPECT_EQ(errors.find(message), errors.rfind(message)) << "told once";
  EXPECT_EQ(run.events("settings.layout-rejected").size(), 1u);
}

}  // namespace
}  // namespace outrider::e2e
