#pragma once
// A subsystem of the runtime (physics, navigation, rendering, interface, sound,
// store). The runtime owns its services and calls them at fixed points of the
// frame; see Runtime.h.

namespace outrider {

class Runtime;

class RuntimeService {
 public:
  explicit RuntimeService(Runtime& runtime) : runtime_(runtime) {}
  virtual ~RuntimeService() = default;
  RuntimeService(const RuntimeService&) = delete;
  RuntimeService& operator=(const RuntimeService&) = delete;

  Runtime& runtime() const { return runtime_; }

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
};

}  // namespace outrider
