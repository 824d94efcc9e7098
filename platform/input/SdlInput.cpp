// SDL's events turned into the input service's own, so a window and a replayed
// timeline reach the game the same way.

#include <SDL.h>

#include "platform/input/InputService.h"

namespace outrider {

namespace {

// Mouse positions come in window points; the screen is in drawable pixels.
glm::vec2 windowToScreen(const ScreenSpace& screen, Uint32 windowId, int x, int y) {
  glm::vec2 point(static_cast<float>(x), static_cast<float>(y));
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width > 0 && height > 0) point *= screen.size / glm::vec2(width, height);
  }
  return point;
}

}  // namespace

void InputService::padAdded(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (pads_.count(id)) {
    SDL_GameControllerClose(pad);  // one open per pad; SDL counts them
    return;
  }
  pads_[id] = pad;
}

void InputService::padRemoved(int instanceId) {
  auto found = pads_.find(instanceId);
  if (found == pads_.end()) return;
  SDL_GameControllerClose(static_cast<SDL_GameController*>(found->second));
  pads_.erase(found);
  // A pad pulled out mid-ride sends no ups: nothing it held stays held.
  if (replayingRun()) return;
  for (int b = 0; b < kPadButtonCount; ++b)
    if (padButtons_[b]) queue(PadButtonInput{static_cast<PadButton>(b), false});
  for (int a = 0; a < kPadAxisCount; ++a) queue(PadAxisInput{static_cast<PadAxis>(a), 0.0f});
}

void InputService::closePads() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  pads_.clear();
}

void InputService::handleSdlEvent(const SDL_Event& event) {
  // A replayed run is the recorded player's alone: live input would make it another game.
  if (replayingRun() && event.type != SDL_CONTROLLERDEVICEADDED && event.type != SDL_CONTROLLERDEVICEREMOVED) return;
  const ScreenSpace space = screen();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as mouse events on some systems; the finger events count.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      queue(PointerInput{event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, 0,
                         windowToScreen(space, event.button.windowID, event.button.x, event.button.y)});
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK)) return;
      queue(PointerInput{PointerPhase::Move, 0,
                         windowToScreen(space, event.motion.windowID, event.motion.x, event.motion.y)});
      return;
    case SDL_FINGERDOWN: {
      const int id = freePointerId();
      fingers_[static_cast<int64_t>(event.tfinger.fingerId)] = id;
      queue(PointerInput{PointerPhase::Down, id, glm::vec2(event.tfinger.x, event.tfinger.y) * space.size});
      return;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto found = fingers_.find(static_cast<int64_t>(event.tfinger.fingerId));
      if (found == fingers_.end()) return;
      const bool up = event.type == SDL_FINGERUP;
      queue(PointerInput{up ? PointerPhase::Up : PointerPhase::Move, found->second,
                         glm::vec2(event.tfinger.x, event.tfinger.y) * space.size});
      if (up) fingers_.erase(found);
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.repeat) return;
      if (auto key = keyFromScancode(event.key.keysym.scancode)) queue(KeyInput{*key, event.type == SDL_KEYDOWN});
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Keys let go while another window had the keyboard never send their up.
          for (int k = 0; k < kKeyCount; ++k)
            if (keys_[k]) queue(KeyInput{static_cast<Key>(k), false});
          queue(AwayInput{true});
          return;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          queue(AwayInput{true});
          return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          queue(AwayInput{false});
          return;
        default:
          return;
      }
    case SDL_CONTROLLERDEVICEADDED:
      padAdded(event.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      padRemoved(event.cdevice.which);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto button = padButtonFromSdl(event.cbutton.button))
        queue(PadButtonInput{*button, event.type == SDL_CONTROLLERBUTTONDOWN});
      return;
    case SDL_CONTROLLERAXISMOTION:
      if (auto axis = padAxisFromSdl(event.caxis.axis)) queue(PadAxisInput{*axis, padAxisValue(event.caxis.value)});
      return;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      queue(AwayInput{true});
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      queue(AwayInput{false});
      return;
    default:
      return;
  }
}

}  // namespace outrider
