#pragma once
// A subsystem of the runtime (physics, navigation, rendering, interface, sound,
// store). The runtime owns its services and calls them at fixed points of the
// frame; see Runtime.h.

namespace outrider {

class Runtime;

// The order in which services run within each phase of the frame, whatever
// order they were first used in; what each does per phase is in Runtime.h.
enum class ServiceSlot {
  Store,       // no frame work
  Links,       // no frame work
  Input,       // frame start: devices and the input timeline reach controls and the bike
  Adverts,     // frame start: adverts finish loading; a shown advert takes the pointers
  Interface,   // no frame work: controls get pointer events from Input, drawn by Rendering
  Physics,     // physics steps: simulation, poses written back, trigger callbacks;
               // after them the drawn poses between the last two steps
  Navigation,  // animate: navigation agents advance along their paths
  Animation,   // animate: state machines, clips, IK
  Rendering,   // animate: particles advance; render: the frame is drawn
  Sound,       // frame end: the listener and sources follow their objects
  Other,       // services of tests and tools, after the runtime's own
};

class RuntimeService {
 public:
  RuntimeService(Runtime& runtime, ServiceSlot slot) : runtime_(runtime), slot_(slot) {}
  virtual ~RuntimeService() = default;
  RuntimeService(const RuntimeService&) = delete;
  RuntimeService& operator=(const RuntimeService&) = delete;

  Runtime& runtime() const { return runtime_; }
  ServiceSlot slot() const { return slot_; }

  virtual void onFrameStart() {}
  // Around the frame's physics steps: before the first of them (only when
  // there is one), and after them every frame with the share of a step that
  // scaled time has run past the last one (0 to 1), for drawing in between.
  virtual void onPhysicsStepsBegin() {}
  virtual void onPhysicsStep(float /*stepSeconds*/) {}
  virtual void onPhysicsStepsDone(float /*stepShare*/) {}
  virtual void onAnimate(float /*deltaSeconds*/) {}
  virtual void onFrameEnd() {}
  virtual void onRender() {}
  // The scene's objects are about to be destroyed for another scene.
  virtual void onSceneUnload() {}
  // A scene has been loaded and every onCreate has run.
  virtual void onSceneLoaded() {}

 private:
  Runtime& runtime_;
  ServiceSlot slot_;
};

}  // namespace outrider
