#pragma once
// Lines of an input timeline for GameRun::input, as a player's fingers and
// keys make them.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace outrider::e2e {

inline nlohmann::json press(double t, const std::string& control) { return {{"t", t}, {"press", control}}; }
inline nlohmann::json release(double t, const std::string& control) { return {{"t", t}, {"release", control}}; }
// A tap: down, and up a moment later (buttons click on the way up).
inline std::vector<nlohmann::json> tap(double t, const std::string& control) {
  return {press(t, control), release(t + 0.05, control)};
}
inline std::vector<nlohmann::json> key(double t, const char* name) {
  return {{{"t", t}, {"key", name}, {"down", true}}, {{"t", t + 0.05}, {"key", name}, {"down", false}}};
}
inline nlohmann::json pointer(double t, const char* phase, float x, float y) {
  return {{"t", t}, {"pointer", phase}, {"x", x}, {"y", y}};
}
inline std::vector<nlohmann::json> operator+(std::vector<nlohmann::json> a, const std::vector<nlohmann::json>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace outrider::e2e
