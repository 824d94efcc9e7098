#pragma once
// The runtime's input: the keyboard's axes and keys, and pointers routed to the
// on-screen controls under them.
//
// Pointers: the mouse is pointer 0, every touch finger its own pointer (1, 2, ...).
// A pointer that goes down over a control gives it enter then down; moving while
// held onto another control gives the first leave and the second enter, so a
// thumb can slide from one button to the next; coming up gives up to the control
// it went down on (wherever the pointer is then) and leave to the one under it.
// Every down is answered by an up and every enter by a leave, also when the
// control was hidden meanwhile (not when it was destroyed), so no control stays
// held. A mouse that is not pressed reaches no control. Controls that appear
// under, or vanish from under, a still finger get enter or leave at the next frame.
// A pointer held across a scene load reaches nothing until it is lifted.
//
// Everything - real events and a replayed timeline alike - is queued and routed
// at the start of the next frame, in the order it came.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/core/RuntimeService.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputRecording.h"
#include "platform/input/InputTimeline.h"
#include "platform/input/Keys.h"
#include "platform/input/PointerLayer.h"
#include "platform/input/ScreenSpace.h"

union SDL_Event;

namespace outrider {

class SceneObject;

struct PointerInput {
  PointerPhase phase = PointerPhase::Down;
  int id = 0;
  glm::vec2 position{0.0f};  // screen pixels
};

struct KeyInput {
  Key key = Key::Space;
  bool down = true;
};

struct PadButtonInput {
  PadButton button = PadButton::A;
  bool down = true;
};
struct PadAxisInput {
  PadAxis axis = PadAxis::LeftX;
  float value = 0.0f;  // dead zone taken out
};

// The window lost or got back the player: focus, minimising, the phone's
// background and foreground.
struct AwayInput {
  bool away = true;
};

class InputService : public RuntimeService {
 public:
  static constexpr float kAxisSensitivity = 3.0f;  // units per second towards a held direction
  static constexpr float kAxisGravity = 3.0f;      // units per second back to 0 when let go

  explicit InputService(Runtime& runtime);
  ~InputService() override;

  // --- keyboard, as game code reads it
  // "Horizontal" (left/a -1, right/d +1) and "Vertical" (down/s -1, up/w +1),
  // smoothed towards the held direction on real time; 0 for other names.
  float axis(std::string_view name) const;
  // The same without smoothing: -1, 0 or 1.
  float axisRaw(std::string_view name) const;
  // "Jump" (space); false for other names.
  bool buttonHeld(std::string_view name) const;
  bool keyHeld(Key key) const { return keys_[static_cast<int>(key)]; }
  // A key that went down this frame, answered true once: the first taker owns
  // the press, so one tap of the back key closes one thing only.
  bool takeKeyPress(Key key);

  // --- game controllers (opened when plugged in, let go when pulled out)
  bool padHeld(PadButton button) const { return padButtons_[static_cast<int>(button)]; }
  float padAxis(PadAxis axis) const { return padAxes_[static_cast<int>(axis)]; }
  // A pad button that went down this frame, answered true once, as takeKeyPress.
  bool takePadPress(PadButton button);
  int padsConnected() const { return static_cast<int>(pads_.size()); }

  // --- the player's attention
  // The window has no focus, is minimised or the game is in the background.
  bool away() const { return away_; }
  // The frame the game went away, or came back, answered true once.
  bool takeWentAway() { return std::exchange(wentAway_, false); }
  bool takeCameBack() { return std::exchange(cameBack_, false); }
  // Whether the game is still away once the events queued so far are routed.
  bool awayNextFrame() const;

  // --- feeding it
  void queue(const PointerInput& input) { queue_.push_back(input); }
  void queue(const KeyInput& input) { queue_.push_back(input); }
  void queue(const AwayInput& input) { queue_.push_back(input); }
  void queue(const PadButtonInput& input) { queue_.push_back(input); }
  void queue(const PadAxisInput& input) { queue_.push_back(input); }
  // A window, app, mouse, touch or keyboard event from SDL's queue; others are ignored.
  void handleSdlEvent(const SDL_Event& event);
  // Replays the timeline from now on: entries are due when the runtime's real
  // time reaches their "t".
  void play(InputTimeline timeline);
  bool timelineFinished() const { return nextEntry_ >= timeline_.entries.size(); }
  // Playing a recorded run: live input is left out, so it stays the same game.
  bool replayingRun() const { return timeline_.run.has_value(); }
  // Everything that reached the game so far, and every frame's length.
  const InputRecording& recording() const { return recording_; }
  // Problems met while replaying (a press of a control that is not there), also
  // printed to stderr.
  const std::vector<std::string>& replayProblems() const { return replayProblems_; }

  // --- the screen
  ScreenSpace screen() const;
  // Where the screen size comes from (the renderer's display); 1280x720 without one.
  void setScreenSizeSource(std::function<glm::ivec2()> source) { screenSize_ = std::move(source); }

  // --- pointer layers
  void addLayer(PointerLayer& layer);
  void removeLayer(PointerLayer& layer);
  PointerHit hitTest(glm::vec2 screenPixel) const;

  // --- pointer state
  bool pointerHeld(int id) const;
  std::optional<glm::vec2> pointerPosition(int id) const;  // screen pixels
  SceneObject* pointerControl(int id) const;               // the control the held pointer is over

  void onFrameStart() override;
  void onSceneUnload() override;

 private:
  struct Pointer {
    bool held = false;
    bool detached = false;  // held across a scene load
    glm::vec2 position{0.0f};
    Ref<SceneObject> pressed;  // got the down
    Ref<SceneObject> over;     // got the enter
    PointerLayer* blockedBy = nullptr;
  };
  using Queued = std::variant<PointerInput, KeyInput, AwayInput, PadButtonInput, PadAxisInput>;

  void apply(const PointerInput& input);
  void apply(const KeyInput& input);
  void apply(const AwayInput& input);
  void apply(const PadButtonInput& input);
  void apply(const PadAxisInput& input);
  void padAdded(int deviceIndex);
  void padRemoved(int instanceId);
  void closePads();
  void replayDue();
  void replay(const TimelineEntry& entry);
  void replayProblem(const TimelineEntry& entry, const std::string& problem);
  void record(const TimelineAction& action);
  // Gives leave and enter when the control under the pointer has changed.
  void follow(int id, Pointer& pointer);
  void deliver(SceneObject* control, int id, glm::vec2 position, void (*hook)(Component&, const PointerEvent&),
               bool release);
  void updateAxes(float seconds);
  int freePointerId() const;
  std::vector<PointerLayer*> orderedLayers() const;

  std::function<glm::ivec2()> screenSize_;
  std::vector<PointerLayer*> layers_;
  std::map<int, Pointer> pointers_;
  std::vector<Queued> queue_;
  bool keys_[kKeyCount] = {};
  bool pressesUntaken_[kKeyCount] = {};
  float horizontal_ = 0.0f, vertical_ = 0.0f;
  bool away_ = false, wentAway_ = false, cameBack_ = false;
  bool padButtons_[kPadButtonCount] = {};
  bool padPressesUntaken_[kPadButtonCount] = {};
  float padAxes_[kPadAxisCount] = {};
  std::map<int, void*> pads_;  // SDL instance id -> its open SDL_GameController
  // Touch fingers (SDL ids) to our pointer ids.
  std::map<int64_t, int> fingers_;

  InputTimeline timeline_;
  size_t nextEntry_ = 0;
  std::map<std::string, int, std::less<>> pressedByTimeline_;  // control name -> pointer id
  std::vector<std::string> replayProblems_;
  InputRecording recording_;
  bool toldRecordingFull_ = false;
};

}  // namespace outrider
