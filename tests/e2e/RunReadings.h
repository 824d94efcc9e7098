#pragma once
// What a finished run shows, read from its state dump and event log.

#include <string>
#include <vector>

#include "e2e/GameRun.h"

namespace outrider::e2e {

// The text at a path, or a note that there is none (so a failure says which).
inline std::string shown(const GameRun& run, const std::string& path) {
  Json text = run.component(path, "Text");
  return text.is_null() ? "<no text at " + path + ">" : text["text"].get<std::string>();
}
inline bool active(const GameRun& run, const std::string& path) {
  Json object = run.object(path);
  return !object.is_null() && object["active"].get<bool>();
}
inline std::vector<std::string> scenesLoaded(const GameRun& run) {
  std::vector<std::string> scenes;
  for (const auto& e : run.events("scene.loaded")) scenes.push_back(e["scene"]);
  return scenes;
}

}  // namespace outrider::e2e
