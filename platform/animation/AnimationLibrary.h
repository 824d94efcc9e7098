#pragma once
// The animation files of the assets folder (assets/animations/NAME.json),
// parsed once and shared; sets made in code can be added under a name.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationSet.h"

namespace outrider {

class Assets;

class AnimationLibrary {
 public:
  explicit AnimationLibrary(const Assets& assets) : assets_(assets) {}

  // Throws SceneDataError when the name is not plain, the file is missing or
  // its data is bad; the message names the file and the place in it.
  std::shared_ptr<const AnimationSet> get(const std::string& name);
  // A set made in code; found by get() before any file of that name.
  std::shared_ptr<const AnimationSet> add(const std::string& name, const nlohmann::json& data);

  std::filesystem::path pathOf(const std::string& name) const;

 private:
  const Assets& assets_;
  std::map<std::string, std::shared_ptr<const AnimationSet>> added_;
  std::map<std::filesystem::path, std::shared_ptr<const AnimationSet>> loaded_;  // by path: the root may change
};

}  // namespace outrider
