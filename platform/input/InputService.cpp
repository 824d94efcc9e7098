/*
 * Turns queued input into key, pad, window and pointer state, and gives controls their enter,
 * down, drag, up and leave calls. onFrameStart drives it: old presses are dropped, held pointers
 * are followed, the queue and then the due timeline entries go through the apply overloads, and
 * the axes are smoothed last. The overloads also record what they act on, stamped with real time,
 * so replayed input is recorded like live input. A pointer's entry in pointers_ lasts from its
 * down to its up and remembers which control or layer took it.
 */
#include "platform/input/InputService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace outrider {

namespace {

constexpr double kDueTolerance = 1e-6;  // frames of 1/60 s add up to t = 1.0 only roughly

// Moves value towards target by at most one step. At 3 units a second and 1/60 s the step is 0.05,
// so a held key takes about 20 frames from 0 to 1; from -0.4 towards 1 the first result is 0.05,
// not -0.35.
float smoothAxis(float value, float target, float seconds) {
  // Turning round starts from the middle, as a player expects of a stick.
  if (target != 0.0f && value != 0.0f && (target > 0.0f) != (value > 0.0f)) value = 0.0f;
  const float step = (target == 0.0f ? InputService::kAxisGravity : InputService::kAxisSensitivity) * seconds;
  // Lands exactly on the target when it is within a step, so the axis comes to rest at 0, 1 or -1
  // and does not swing around it.
  if (std::abs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

}  // namespace

InputService::InputService(Runtime& runtime) : RuntimeService(runtime, ServiceSlot::Input) {}

InputService::~InputService() { closePads(); }

// ---------------------------------------------------------------- keyboard

float InputService::axis(std::string_view name) const {
  if (name == "Horizontal") return horizontal_;
  if (name == "Vertical") return vertical_;
  return 0.0f;
}

float InputService::axisRaw(std::string_view name) const {
  // Two keys for one direction count once, and opposite directions cancel: Right and D give 1,
  // Right and A give 0.
  auto held = [&](Key a, Key b) { return keyHeld(a) || keyHeld(b) ? 1.0f : 0.0f; };
  if (name == "Horizontal") return held(Key::Right, Key::D) - held(Key::Left, Key::A);
  if (name == "Vertical") return held(Key::Up, Key::W) - held(Key::Down, Key::S);
  return 0.0f;
}

bool InputService::buttonHeld(std::string_view name) const { return name == "Jump" && keyHeld(Key::Space); }

void InputService::updateAxes(float seconds) {
  horizontal_ = smoothAxis(horizontal_, axisRaw("Horizontal"), seconds);
  vertical_ = smoothAxis(vertical_, axisRaw("Vertical"), seconds);
}

void InputService::record(const TimelineAction& action) {
  recording_.add(runtime().time().realTime, action);
}

void InputService::apply(const KeyInput& input) {
  record(TimelineKey{input.key, input.down});
  int k = static_cast<int>(input.key);
  // A press is the change from up to down, so repeated downs of a held key add none. A tap that
  // goes down and up within one frame still leaves its press here, although keyHeld is false by
  // then.
  if (input.down && !keys_[k]) pressesUntaken_[k] = true;
  keys_[k] = input.down;
}

bool InputService::takeKeyPress(Key key) {
  int k = static_cast<int>(key);
  bool pressed = pressesUntaken_[k];
  pressesUntaken_[k] = false;
  return pressed;
}

// ---------------------------------------------------------------- screen and layers

ScreenSpace InputService::screen() const {
  ScreenSpace space;
  // At least one pixel each way, so the space has no zero size even when the source reports one.
  if (screenSize_) space.size = glm::vec2(glm::max(screenSize_(), glm::ivec2(1)));
  return space;
}

void InputService::addLayer(PointerLayer& layer) {
  // The address is kept, not the layer, so a layer must be removed before it is destroyed. Adding
  // it twice has no effect.
  if (std::find(layers_.begin(), layers_.end(), &layer) == layers_.end()) layers_.push_back(&layer);
}

void InputService::removeLayer(PointerLayer& layer) {
  // Pointers this layer had blocked are detached instead of freed: the rest of their press reaches
  // nothing, rather than sliding onto a control that the layer used to cover.
  std::erase(layers_, &layer);
  for (auto& [id, pointer] : pointers_)
    if (pointer.blockedBy == &layer) pointer.blockedBy = nullptr, pointer.detached = true;
}

std::vector<PointerLayer*> InputService::orderedLayers() const {
  // Sorted afresh at each call, so a changed pointerOrder counts at once. Higher orders come
  // first, and among equals the layer added first.
  std::vector<PointerLayer*> ordered = layers_;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const PointerLayer* a, const PointerLayer* b) { return a->pointerOrder() > b->pointerOrder(); });
  return ordered;
}

PointerHit InputService::hitTest(glm::vec2 screenPixel) const {
  // The first layer that takes the point ends the search, also when it merely blocks it without
  // naming a control.
  for (PointerLayer* layer : orderedLayers())
    if (PointerHit hit = layer->hitTest(screenPixel); hit.taken()) return hit;
  return PointerHit::miss();
}

// ---------------------------------------------------------------- pointers

bool InputService::pointerHeld(int id) const {
  auto found = pointers_.find(id);
  return found != pointers_.end() && found->second.held;
}

std::optional<glm::vec2> InputService::pointerPosition(int id) const {
  auto found = pointers_.find(id);
  if (found == pointers_.end()) return std::nullopt;
  return found->second.position;
}

SceneObject* InputService::pointerControl(int id) const {
  auto found = pointers_.find(id);
  return found == pointers_.end() ? nullptr : found->second.over.get();
}

// The smallest id from 1 up that neither a pointer nor a finger uses: with 1 and 3 taken it gives
// 2. The mouse's 0 is left alone.
int InputService::freePointerId() const {
  int id = 1;
  while (pointers_.count(id) || std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.second == id; }))
    ++id;
  return id;
}

void InputService::deliver(SceneObject* control, int id, glm::vec2 position,
                           void (*hook)(Component&, const PointerEvent&), bool release) {
  if (!control || control->isDestroyed()) return;
  // A release reaches a control hidden since its press, so it lets go.
  if (!release && !control->isInPlay()) return;
  const PointerEvent event{id, screen().toReference(position)};
  // The receivers are gathered before the first hook runs, and each is checked again just before
  // its turn, because a hook may destroy or disable those after it.
  std::vector<Ref<Component>> receivers;
  for (Component* component : control->findAll<Component>()) receivers.emplace_back(component);
  for (const auto& receiver : receivers)
    if (Component* component = receiver.get(); component && component->enabled()) hook(*component, event);
}

namespace {
void enterHook(Component& c, const PointerEvent& e) { c.onPointerEnter(e); }
void leaveHook(Component& c, const PointerEvent& e) { c.onPointerLeave(e); }
void downHook(Component& c, const PointerEvent& e) { c.onPointerDown(e); }
void upHook(Component& c, const PointerEvent& e) { c.onPointerUp(e); }
}  // namespace

void InputService::follow(int id, Pointer& pointer) {
  if (!pointer.held || pointer.detached || pointer.blockedBy) return;
  SceneObject* now = hitTest(pointer.position).control;
  SceneObject* before = pointer.over.get();
  if (now == before) return;
  // Cleared before the leave and set before the enter, so pointerControl answers null during the
  // first hook and the new control during the second.
  pointer.over = nullptr;
  deliver(before, id, pointer.position, leaveHook, true);
  pointer.over = now;
  deliver(now, id, pointer.position, enterHook, false);
}

void InputService::apply(const PadButtonInput& input) {
  record(TimelinePad{input.button, input.down});
  const int b = static_cast<int>(input.button);
  // Same rule as for keys: a repeated down of a held button is not a new press.
  if (input.down && !padButtons_[b]) {
    padPressesUntaken_[b] = true;
    // B and Start are the pad's back key: whatever answers Escape answers them.
    if (input.button == PadButton::B || input.button == PadButton::Start)
      pressesUntaken_[static_cast<int>(Key::Escape)] = true;
  }
  padButtons_[b] = input.down;
}

void InputService::apply(const PadAxisInput& input) {
  record(TimelinePadAxis{input.axis, input.value});
  padAxes_[static_cast<int>(input.axis)] = input.value; }

bool InputService::takePadPress(PadButton button) {
  return std::exchange(padPressesUntaken_[static_cast<int>(button)], false);
}

bool InputService::awayNextFrame() const {
  // Searched from the newest event back, since the last one decides: away followed by back gives
  // false. With none queued the present state stands.
  for (auto queued = queue_.rbegin(); queued != queue_.rend(); ++queued)
    if (const auto* away = std::get_if<AwayInput>(&*queued)) return away->away;
  return away_;
}

void InputService::apply(const AwayInput& input) {
  if (input.away == away_) return;  // focus lost and minimised both come on the way out
  record(TimelineWindow{input.away});
  // A change also withdraws the opposite notice, so after leaving and returning within one frame
  // just the return is reported.
  away_ = input.away;
  (away_ ? wentAway_ : cameBack_) = true;
  (away_ ? cameBack_ : wentAway_) = false;
}

void InputService::apply(const PointerInput& input) {
  const int id = input.id;
  auto recordPointer = [&] {
    record(TimelinePointer{input.phase, id, screen().screenToTimeline(input.position)});
  };
  if (input.phase == PointerPhase::Down) {
    // A second down without an up between them first lifts the pointer where it was, so the old
    // control gets its up and leave. That up is recorded ahead of the new down, and a replay meets
    // them in the same order.
    if (pointerHeld(id)) apply(PointerInput{PointerPhase::Up, id, pointers_[id].position});
    recordPointer();
    Pointer& pointer = pointers_[id];
    pointer = Pointer{};
    pointer.held = true;
    pointer.position = input.position;
    PointerHit hit;
    // Searches as hitTest does, but keeps the layer too, which the blocked case needs.
    PointerLayer* takenBy = nullptr;
    for (PointerLayer* layer : orderedLayers())
      if (hit = layer->hitTest(input.position); hit.taken()) {
        takenBy = layer;
        break;
      }
    if (hit.control) {
      // The control is noted before its hook is called, so a hook that asks for pointerControl
      // finds it.
      pointer.over = hit.control;
      deliver(hit.control, id, input.position, enterHook, false);
      pointer.pressed = hit.control;
      deliver(hit.control, id, input.position, downHook, false);
    } else if (hit.blocked) {
      // Remembered until the up, so the same layer hears both ends of the press, wherever the
      // pointer goes meanwhile.
      pointer.blockedBy = takenBy;
      takenBy->onBlockedPointerDown(id, input.position);
    }
    return;
  }

  auto found = pointers_.find(id);
  // A mouse that is not pressed only hovers; the interface does not react to it.
  if (found == pointers_.end() || !found->second.held) return;
  // Comes after the check above, so hovering takes no room in the recording.
  recordPointer();
  Pointer& pointer = found->second;
  pointer.position = input.position;
  if (input.phase == PointerPhase::Move) {
    follow(id, pointer);
    // Drags go to the control that got the down, even when follow has just given the enter to
    // another one.
    if (SceneObject* pressed = pointer.pressed.get(); pressed && !pointer.detached && !pointer.blockedBy) {
      const PointerEvent event{id, screen().toReference(input.position)};
      // A drag handler must also be a Component, as the result of the cast is used directly.
      for (auto* handler : pressed->findAll<PointerDragHandler>())
        if (dynamic_cast<Component*>(handler)->enabled()) handler->onPointerDrag(event);
    }
    return;
  }

  // Up.
  if (pointer.blockedBy) {
    if (std::find(layers_.begin(), layers_.end(), pointer.blockedBy) != layers_.end())
      pointer.blockedBy->onBlockedPointerUp(id, input.position);
  } else if (!pointer.detached) {
    // Settles what lies under the final position first. Pressed on A and lifted over B without a
    // move between, the calls are A leave, B enter, A up, B leave.
    follow(id, pointer);
    // Works on copies with the pointer's own fields already cleared, so hooks no longer see a
    // control under it.
    Ref<SceneObject> pressed = pointer.pressed, over = pointer.over;
    pointer.pressed = nullptr;
    pointer.over = nullptr;
    deliver(pressed.get(), id, input.position, upHook, true);
    deliver(over.get(), id, input.position, leaveHook, true);
  }
  pointers_.erase(id);
}

void InputService::onSceneUnload() {
  // A press from the last scene must not act on whatever the next one puts there.
  for (auto& [id, pointer] : pointers_) {
    // The entry stays until the pointer is lifted, so its later moves are recognised and ignored.
    // blockedBy is kept, and a blocking layer still gets its up.
    pointer.detached = true;
    pointer.pressed = nullptr;
    pointer.over = nullptr;
  }
}

// ---------------------------------------------------------------- replay

void InputService::play(InputTimeline timeline) {
  // Starts from the first entry and forgets earlier presses by name; problems already reported
  // stay in the list.
  timeline_ = std::move(timeline);
  nextEntry_ = 0;
  pressedByTimeline_.clear();
}

void InputService::replayProblem(const TimelineEntry& entry, const std::string& problem) {
  std::string message = timeline_.source + ":" + std::to_string(entry.line) + ": " + problem;
  std::fprintf(stderr, "outrider: %s\n", message.c_str());
  replayProblems_.push_back(std::move(message));
}

void InputService::replay(const TimelineEntry& entry) {
  const ScreenSpace space = screen();
  if (const auto* key = std::get_if<TimelineKey>(&entry.action)) {
    apply(KeyInput{key->key, key->down});
  } else if (const auto* window = std::get_if<TimelineWindow>(&entry.action)) {
    apply(AwayInput{window->away});
  } else if (const auto* pad = std::get_if<TimelinePad>(&entry.action)) {
    apply(PadButtonInput{pad->button, pad->down});
  } else if (const auto* padAxis = std::get_if<TimelinePadAxis>(&entry.action)) {
    apply(PadAxisInput{padAxis->axis, padAxis->value});
  } else if (const auto* pointer = std::get_if<TimelinePointer>(&entry.action)) {
    glm::vec2 at;
    // An entry without a position happens where the pointer last was.
    if (pointer->position) at = space.timelineToScreen(*pointer->position);
    else if (auto held = pointerPosition(pointer->id)) at = *held;
    else return;  // lifting a pointer that is not down
    apply(PointerInput{pointer->phase, pointer->id, at});
  } else if (const auto* press = std::get_if<TimelinePress>(&entry.action)) {
    std::optional<glm::vec2> centre;
    // The frontmost layer that knows the name decides; centre stays empty when none does.
    for (PointerLayer* layer : orderedLayers())
      if ((centre = layer->findControl(press->control))) break;
    if (press->down) {
      if (!centre) return replayProblem(entry, "no active control matches \"" + press->control + "\"");
      // The id is remembered under the control's name, so a release without an id can find its
      // pointer.
      const int id = press->id.value_or(freePointerId());
      pressedByTimeline_[press->control] = id;
      apply(PointerInput{PointerPhase::Down, id, *centre});
      return;
    }
    // Tried in turn: the id given in the entry, the name it was pressed by, then whichever
    // replayed pointer is down on the control now at that place. -1 means not found.
    int id = -1;
    if (press->id) {
      id = *press->id;
    } else if (auto found = pressedByTimeline_.find(press->control); found != pressedByTimeline_.end()) {
      id = found->second;
    } else if (centre) {
      // Pressed under another of its names: the replay's pointer that went down on it.
      SceneObject* control = hitTest(*centre).control;
      for (const auto& [name, pressedId] : pressedByTimeline_)
        if (auto held = pointers_.find(pressedId); control && held != pointers_.end() && held->second.pressed == control)
          id = pressedId;
    }
    // This also guarantees that pointerPosition below has a value; it is evaluated even when
    // centre is set.
    if (id < 0 || !pointerHeld(id))
      return replayProblem(entry, "release of \"" + press->control + "\" with no pointer down on it");
    std::erase_if(pressedByTimeline_, [&](const auto& pressed) { return pressed.second == id; });
    // Lifts at the control's present centre, as it may have moved since the press, or at the
    // pointer's last position if the name no longer matches. The move comes first so drag handlers
    // see the new place before the up.
    const glm::vec2 at = centre.value_or(*pointerPosition(id));
    apply(PointerInput{PointerPhase::Move, id, at});
    apply(PointerInput{PointerPhase::Up, id, at});
  }
}

void InputService::replayDue() {
  // Without the tolerance, sixty frames adding up to 0.9999999 would leave an entry at t = 1.0 for
  // the next frame.
  const double now = runtime().time().realTime + kDueTolerance;
  // Stops at the first entry not yet due, so entries must be in order of time. Several due at once
  // run one after another in this frame.
  while (nextEntry_ < timeline_.entries.size() && timeline_.entries[nextEntry_].t <= now)
    replay(timeline_.entries[nextEntry_++]);
}

// ---------------------------------------------------------------- the frame

void InputService::onFrameStart() {
  // Must come before the new events are applied, or it would wipe the presses of this very frame.
  std::fill(std::begin(pressesUntaken_), std::end(pressesUntaken_), false);  // a press lasts one frame
  std::fill(std::begin(padPressesUntaken_), std::end(padPressesUntaken_), false);
  // Recorded ahead of this frame's actions, with the same time they will be stamped with.
  recording_.addFrame(runtime().time().realTime, runtime().time().realDeltaTime);
  if (recording_.full() && !toldRecordingFull_) {
    toldRecordingFull_ = true;
    std::fprintf(stderr, "outrider: this run is longer than a replay holds; it is recorded up to %.0f s\n",
                 runtime().time().realTime);
  }
  // Catches controls that appeared, moved or vanished under a still pointer, before new events
  // change its position.
  for (auto& [id, pointer] : pointers_) follow(id, pointer);
  std::vector<Queued> queued;
  // Emptied before routing, so an event that a hook queues waits for the next frame and does not
  // disturb the loop below.
  queued.swap(queue_);
  for (const auto& input : queued) std::visit([this](const auto& event) { apply(event); }, input);
  replayDue();
  // Last, so that keys changed in this frame, live or replayed, already steer the axes.
  updateAxes(runtime().time().realDeltaTime);
}

}  // namespace outrider
