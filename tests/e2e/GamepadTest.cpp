// A game controller plugged in through SDL's virtual joystick rides a real
// mission: triggers and stick reach the bike's input record, B is the back
// key, Back changes the camera's view, and a pad pulled out mid-ride lets go of everything it held; in the
// menus and on a pause panel the d-pad and stick move the focus and A presses.

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "combat/HeldWeaponButton.h"
#include "combat/PlayerShooting.h"
#include "frontend/MenuFocus.h"
#include "motorbike/BikeCamera.h"
#include "motorbike/BikeControl.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputService.h"
#include "platform/ui/Button.h"

namespace outrider::e2e {
namespace {

// Drives a Runtime inside the test process with a virtual SDL controller, from the stick and
// buttons through to the bike, the camera, the weapons and the menu focus. The tests set axes and
// buttons on the virtual device, and nothing comes of it until frames() lets SDL turn the new
// state into events, passes them to InputService and steps the game. SetUp attaches and opens the
// device before a scene is loaded, and TearDown undoes that in reverse. Checks read the game
// objects directly after a stated number of frames at 60 a second.
class GamepadRide : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device_, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(device_);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    restTriggers();
    runtime_.service<MenuFocus>();  // as the program has it
  }
  // Two frames down and two up: the release is played through as well, so the next tap of the same
  // button counts as a new press.
  void tap(SDL_GameControllerButton which) {
    button(which, true);
    frames(2);
    button(which, false);
    frames(2);
  }
  std::string focusedName() {
    Button* focused = runtime_.service<MenuFocus>().focused();
    return focused ? focused->object().name() : "";
  }
  void ride(const char* scene) {
    runtime_.loadScene(scene);
    frames(30);
  }
  // GoogleTest calls this even when SetUp failed half-way, hence the checks for a joystick that
  // was not opened and a device that was not attached.
  void TearDown() override {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (device_ >= 0 && SDL_JoystickIsVirtual(device_)) SDL_JoystickDetachVirtual(device_);
    // Hands on the events of the detaching while the controller subsystem is still up.
    pump();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  void pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) runtime_.service<InputService>().handleSdlEvent(event);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The order matters: the update turns the virtual state into events, pump() delivers them,
      // and the frame then plays with this input instead of last frame's.
      SDL_JoystickUpdate();
      pump();
      runtime_.frame(1.0f / 60.0f);
    }
  }
  // A virtual stick's axis spans the triggers' whole travel: its low end is let go.
  void restTriggers() {
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, kLetGo);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kLetGo);
  }
  // With the whole axis as the travel, 0 would be a trigger pulled half-way; rest is the lowest
  // value.
  static constexpr Sint16 kLetGo = -32768;
  void axis(SDL_GameControllerAxis which, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, which, value); }
  void button(SDL_GameControllerButton which, bool down) { SDL_JoystickSetVirtualButton(joystick_, which, down); }
  // Looked up at each call, so it follows a scene change; it needs a loaded scene with a Player
  // that has a BikeControl.
  BikeControl& bike() { return *runtime_.findByTag("Player")->find<BikeControl>(); }
  // Goes by name and by being in play, since a closed panel may still be among the objects.
  bool pausePanelUp() {
    for (const auto& object : runtime_.allObjects())
      if (object->name() == "PauseMenu" && object->isInPlay()) return true;
    return false;
  }

  Runtime runtime_{RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true}};
  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(GamepadRide, TriggersAndStickRideTheBikeAndBGoesBack) {
  ride("Levelw1l1");
  // The how-to-play panel over the first level: A shows the focus on START, A again presses it.
  frames(60);  // once it has popped up
  tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(focusedName(), "Start");
  tap(SDL_CONTROLLER_BUTTON_A);
  frames(70);
  EXPECT_EQ(focusedName(), "") << "the panel is gone and its mark with it";
  ASSERT_EQ(runtime_.service<InputService>().padsConnected(), 1);
  // A copy, taken before the throttle, to measure the ride against.
  const glm::vec3 start = bike().transform().position();
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  frames(120);
  EXPECT_FLOAT_EQ(bike().accelFwd, 1.0f);
  EXPECT_FLOAT_EQ(bike().steerAmount, -1.0f);
  EXPECT_GT(glm::length(bike().transform().position() - start), 3.0f) << "the bike rode off";

  // 2000 of 32767 is about 6% of the travel, and the steering must come out as exactly 0.
  axis(SDL_CONTROLLER_AXIS_LEFTX, 2000);  // a stick at rest inside the dead zone steers nothing
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kLetGo);
  axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  frames(5);
  EXPECT_EQ(bike().steerAmount, 0.0f);
  EXPECT_EQ(bike().accelFwd, 0.0f);
  // Braking is reported as a negative amount: a fully pulled left trigger gives -1.
  EXPECT_FLOAT_EQ(bike().accelBack, -1.0f);

  button(SDL_CONTROLLER_BUTTON_B, true);
  frames(3);
  button(SDL_CONTROLLER_BUTTON_B, false);
  frames(3);
  EXPECT_TRUE(pausePanelUp()) << "B works the back key: the mission's pause panel opens";

  // On the panel the d-pad finds RESUME and A presses it.
  tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(focusedName(), "Resume") << "the first step shows the focus on the panel's first button";
  tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(focusedName(), "Settings");
  tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(focusedName(), "Menu");
  // Two steps back from Menu, over Settings to Resume.
  tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(pausePanelUp());
  // Closing the panel must also set time running at full speed again.
  EXPECT_EQ(runtime_.time().timeScale, 1.0f);
}

TEST_F(GamepadRide, BackChangesTheViewAndDoesNothingOnThePausePanel) {
  ride("Levelw1l1");
  frames(60);
  tap(SDL_CONTROLLER_BUTTON_A);
  tap(SDL_CONTROLLER_BUTTON_A);  // the how-to-play panel's START
  frames(70);
  SceneObject* camera = runtime_.findByTag("MainCamera");
  ASSERT_NE(camera, nullptr);
  BikeCamera& view = *camera->find<BikeCamera>();
  auto cameraToBike = [&] { return glm::distance(camera->transform().position(), bike().transform().position()); };
  ASSERT_EQ(view.Switch, 0);
  const float near = cameraToBike();

  tap(SDL_CONTROLLER_BUTTON_BACK);
  EXPECT_EQ(view.Switch, 1) << "one press, one step";
  // Half a second for the camera to reach the new view before its distance is measured.
  frames(30);
  EXPECT_GT(cameraToBike(), near + 0.5f) << "the second chase view is drawn from further back";

  tap(SDL_CONTROLLER_BUTTON_BACK);
  frames(5);
  SceneObject* side = runtime_.findByPath("Motorbike/Views/Side");
  ASSERT_NE(side, nullptr);
  EXPECT_LT(glm::distance(camera->transform().position(), side->transform().position()), 0.01f)
      << "the third view is the bike's side viewpoint";

  tap(SDL_CONTROLLER_BUTTON_B);
  ASSERT_TRUE(pausePanelUp());
  // Pressed while the panel is up: the view has to stay at 2, or the count after resuming would be
  // off.
  tap(SDL_CONTROLLER_BUTTON_BACK);
  EXPECT_EQ(view.Switch, 2) << "the paused ride's camera stays as it was";
  tap(SDL_CONTROLLER_BUTTON_B);  // the back key closes the panel again
  ASSERT_FALSE(pausePanelUp());
  // From 2, one press leads to 3 and the next back to 0, so the cycle has four views.
  tap(SDL_CONTROLLER_BUTTON_BACK);
  tap(SDL_CONTROLLER_BUTTON_BACK);
  EXPECT_EQ(view.Switch, 0) << "after the bike's last viewpoint the views start over";
}

TEST_F(GamepadRide, TheStickAndDpadWalkTheMainMenuAndAPresses) {
  ride("MainMenu");
  EXPECT_EQ(focusedName(), "") << "no focus is shown before the player navigates";
  // In SDL a positive Y points down, so this is the stick pushed fully downwards.
  axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  frames(2);
  EXPECT_EQ(focusedName(), "Play");
  frames(10);
  EXPECT_EQ(focusedName(), "Play") << "a stick held down steps once";
  // The stick has to come back to the middle before another push counts as a new step.
  axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  frames(2);
  axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  frames(2);
  EXPECT_EQ(focusedName(), "Rate");
  axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  // From Rate three steps down reach Quit; with Play that makes five buttons, which is why four
  // steps up lead back to Play.
  tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // nothing below QUIT: the focus stays
  EXPECT_EQ(focusedName(), "Quit");
  for (int i = 0; i < 4; ++i) tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(focusedName(), "Play");
  // Recording starts just before the press, so the count below covers this tap and not the
  // navigation.
  runtime_.events().keepInMemory(true);
  tap(SDL_CONTROLLER_BUTTON_A);
  int plays = 0;
  for (const auto& call : runtime_.events().recorded("call")) plays += call["op"] == "PlayGame";
  EXPECT_EQ(plays, 1);
}

TEST_F(GamepadRide, TheShouldersAndYFireTheWeapons) {
  ride("WeaponRange");
  PlayerShooting* guns = findPlayerShooting(runtime_);
  ASSERT_NE(guns, nullptr);
  button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  button(SDL_CONTROLLER_BUTTON_Y, true);
  frames(3);
  EXPECT_TRUE(guns->shootingWeapon1);
  EXPECT_TRUE(guns->shootingWeapon3);
  button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
  button(SDL_CONTROLLER_BUTTON_Y, false);
  button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
  // Still in time for the left shoulder: SDL reports that press at the next update, inside
  // frames(3).
  runtime_.events().keepInMemory(true);
  frames(3);
  EXPECT_FALSE(guns->shootingWeapon1);
  EXPECT_FALSE(guns->shootingWeapon3);
  // One volley although the button is held for three frames.
  EXPECT_EQ(runtime_.events().recorded("combat.missile").size(), 1u) << "a missile volley went off";
}

TEST_F(GamepadRide, APadPulledOutMidRideLetsGoOfTheThrottle) {
  ride("Levelw1l2");
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  // Held along with the trigger, so that the unplugging has both an axis and a button to let go
  // of.
  button(SDL_CONTROLLER_BUTTON_A, true);
  frames(10);
  ASSERT_FLOAT_EQ(bike().accelFwd, 1.0f);
  SDL_JoystickClose(joystick_);
  // Cleared at once, so that TearDown does not close the same joystick a second time if the test
  // ends early.
  joystick_ = nullptr;
  SDL_JoystickDetachVirtual(device_);
  // Neither trigger nor button was released by hand, so the zeros below can come from the removal
  // alone.
  frames(5);
  EXPECT_EQ(runtime_.service<InputService>().padsConnected(), 0);
  EXPECT_EQ(bike().accelFwd, 0.0f);
  EXPECT_FALSE(runtime_.service<InputService>().padHeld(PadButton::A));

  // Kept in the fixture's own fields, so TearDown cleans up the second device like the first.
  device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
  joystick_ = SDL_JoystickOpen(device_);
  // The new device needs its triggers put to rest too, for the same reason as the first.
  restTriggers();
  frames(2);
  EXPECT_EQ(runtime_.service<InputService>().padsConnected(), 1) << "plugged back in, it is picked up";
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  frames(5);
  EXPECT_FLOAT_EQ(bike().accelFwd, 1.0f);
}

}  // namespace
}  // namespace outrider::e2e
