#pragma once
// The clocks of the game. Scaled time stops when the time scale is 0 (pause);
// real time always runs.

namespace outrider {

struct Time {
  float deltaTime = 0.0f;      // scaled seconds of this frame
  float realDeltaTime = 0.0f;  // wall-clock seconds of this frame
  float fixedStep = 0.02f;     // scaled seconds of one physics step
  float timeScale = 1.0f;
  double scaledTime = 0.0;     // scaled seconds since start
  double realTime = 0.0;       // real seconds since start
  double levelLoadTime = 0.0;  // scaledTime when the current scene was loaded
  long frameCount = 0;
  bool inPhysicsStep = false;

  float sinceLevelLoad() const { return static_cast<float>(scaledTime - levelLoadTime); }
  // Inside a physics step the step's length, elsewhere the frame's.
  float stepDelta() const { return inPhysicsStep ? fixedStep : deltaTime; }
};

}  // namespace outrider
