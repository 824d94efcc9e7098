/*
 * Moves a visible focus between buttons by pad or keyboard and presses the focused one. At each
 * frame start it gathers the input, lists the buttons within reach, drops a focus that is no
 * longer among them, then moves or clicks. The mark is a child object of the focused button, so
 * focus() changes both together. Whether a ride is running decides which inputs are taken and
 * which canvases count.
 */
#include "frontend/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiService.h"

namespace outrider {

namespace {
const glm::vec4 kMarkColour{1.0f, 0.83f, 0.18f, 1.0f};
constexpr float kMarkOutset = 10.0f;     // pixels round the button
constexpr float kMarkThickness = 6.0f;
constexpr float kSidewaysCost = 2.0f;    // a button straight ahead beats a nearer one off to the side
}  // namespace

// Both refer to objects of the scene going away; the next scene starts without a focus.
void MenuFocus::onSceneUnload() {
  focused_ = {};
  mark_ = {};
}

// A paused ride has time scale 0 and so counts as a menu, with stick and keys working the focus
// again.
bool MenuFocus::riding() const {
  return runtime().findByTag("Player") && runtime().time().timeScale > 0.0f;
}

std::optional<glm::vec2> MenuFocus::step(bool riding) {
  InputService& input = runtime().service<InputService>();
  if (riding) {
    // A stick still held over when the ride stops therefore counts as a fresh push on the first
    // menu frame.
    stickBefore_ = glm::vec2(0.0f);
    if (input.takePadPress(PadButton::DpadUp)) return glm::vec2(0, -1);
    if (input.takePadPress(PadButton::DpadDown)) return glm::vec2(0, 1);
    if (input.takePadPress(PadButton::DpadLeft)) return glm::vec2(-1, 0);
    if (input.takePadPress(PadButton::DpadRight)) return glm::vec2(1, 0);
    return std::nullopt;
  }
  const glm::vec2 stick(input.padAxis(PadAxis::LeftX), input.padAxis(PadAxis::LeftY));
  const glm::vec2 before = std::exchange(stickBefore_, stick);
  std::optional<glm::vec2> asked;
  auto pressed = [&](PadButton pad, Key key, Key other) {
    // Every taker is asked, so one frame's presses never linger to the next.
    const bool a = input.takePadPress(pad), b = input.takeKeyPress(key), c = input.takeKeyPress(other);
    return a || b || c;
  };
  // The last match wins when several directions come in one frame: right over left over down over
  // up, and a stick flick over them all.
  if (pressed(PadButton::DpadUp, Key::Up, Key::W)) asked = glm::vec2(0, -1);
  if (pressed(PadButton::DpadDown, Key::Down, Key::S)) asked = glm::vec2(0, 1);
  if (pressed(PadButton::DpadLeft, Key::Left, Key::A)) asked = glm::vec2(-1, 0);
  if (pressed(PadButton::DpadRight, Key::Right, Key::D)) asked = glm::vec2(1, 0);
  // A stick counts once each time it is pushed past the flick from nearer the middle.
  for (int axis = 0; axis < 2; ++axis)
    if (std::abs(stick[axis]) >= kStickFlick && std::abs(before[axis]) < kStickFlick) {
      glm::vec2 direction(0.0f);
      direction[axis] = stick[axis] > 0 ? 1.0f : -1.0f;
      asked = direction;
    }
  return asked;
}

std::vector<MenuFocus::Candidate> MenuFocus::candidates(bool riding) const {
  std::vector<Candidate> found;
  UiService* ui = runtime().findService<UiService>();
  if (!ui) return found;
  for (Canvas* canvas : ui->canvases(false)) {
    if (riding && canvas->sortOrder < kPanelOrder) continue;
    for (const UiPlacement& placed : ui->layout(*canvas)) {
      Button* button = placed.object->find<Button>();
      if (!button || !button->isLive() || !button->interactable) continue;
      const std::optional<Rect2D> rect = ui->screenRectOf(*placed.object);
      // Only what a finger could press now: not a button under a panel's dim.
      if (!rect || ui->controlAt(rect->centre()) != placed.object) continue;
      // The area is in screen pixels, so sizes compare fairly between canvases.
      found.push_back({button, rect->centre(), rect->width * rect->height});
    }
  }
  return found;
}

void MenuFocus::onFrameStart() {
  const bool ride = riding();
  InputService& input = runtime().service<InputService>();
  const std::optional<glm::vec2> direction = step(ride);
  const bool pressA = input.takePadPress(PadButton::A);
  // While riding, Enter is not even asked for, so its press stays for others to take.
  const bool pressEnter = !ride && input.takeKeyPress(Key::Enter);
  Button* current = focused_.get();
  if (!current && !direction && !pressA && !pressEnter) return;  // the usual frame: nothing laid out
  const std::vector<Candidate> all = candidates(ride);
  const bool reachable = current && std::any_of(all.begin(), all.end(), [&](const Candidate& c) {
                           return c.button == current;
                         });
  if (current && !reachable) focus(nullptr);  // its panel closed: no mark left on what is under it
  if (!direction && !pressA && !pressEnter) return;
  if (!reachable) {
    // The first use shows where the focus is before anything is pressed.
    const auto largest = std::max_element(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
      // Of equally large buttons the first in the list is taken. With no button in reach the focus
      // stays empty and the press is used up.
      return a.area < b.area;
    });
    focus(largest == all.end() ? nullptr : largest->button);
    return;
  }
  // Moving comes first, so a direction and A in the same frame press the newly focused button.
  if (direction) move(all, *direction);
  if ((pressA || pressEnter) && focused_) focused_->Click();
}

// Picks the button with the lowest score, distance ahead plus twice the distance to the side.
// Going right, a button 200 straight ahead scores 200; one 100 ahead and 60 to the side scores 220
// and loses, though it is nearer. The caller has checked that the focused button is in the list,
// otherwise the distances would start from the screen's corner.
void MenuFocus::move(const std::vector<Candidate>& all, glm::vec2 direction) {
  glm::vec2 from(0.0f);
  for (const Candidate& c : all)
    if (c.button == focused_.get()) from = c.centre;
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Candidate& c : all) {
    if (c.button == focused_.get()) continue;
    const glm::vec2 offset = c.centre - from;
    const float ahead = glm::dot(offset, direction);
    // Leaves out buttons behind or level with the focus; the one pixel absorbs small rounding
    // differences.
    if (ahead <= 1.0f) continue;
    const float sideways = std::abs(offset.x * direction.y - offset.y * direction.x);
    const float score = ahead + kSidewaysCost * sideways;
    if (score < bestScore) {
      bestScore = score;
      best = c.button;
    }
  }
  if (best) focus(best);  // nothing that way: the focus stays
}

void MenuFocus::focus(Button* button) {
  // The old mark goes first, so at most one is shown, and focus(nullptr) just clears it.
  if (SceneObject* mark = mark_.get()) runtime().destroy(*mark);
  mark_ = {};
  focused_ = button;
  if (!button) return;
  SceneObject& mark = runtime().createObject(kMarkName, &button->object());
  RectPlacement& place = mark.addComponent<RectPlacement>();
  place.anchor = Anchor::Stretch;
  // With a stretched anchor the size adds to the parent's: 20 wider and taller, 10 on each side.
  place.size = glm::vec2(2.0f * kMarkOutset);
  UiImage& ring = mark.addComponent<UiImage>();
  ring.colour = glm::vec4(0.0f);
  ring.outlineColour = kMarkColour;
  ring.outlineThickness = kMarkThickness;
  ring.cornerRadius = 22.0f;
  // The ring covers the button. If it caught the pointer, it would be found at the button's
  // centre, and candidates() would drop the button.
  ring.catchesPointer = false;
  mark_ = &mark;
}

}  // namespace outrider

