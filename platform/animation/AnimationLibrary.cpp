#include "platform/animation/AnimationLibrary.h"

#include <fstream>

#include "platform/core/Assets.h"
#include "platform/core/SceneDataError.h"

namespace outrider {

std::filesystem::path AnimationLibrary::pathOf(const std::string& name) const {
  return assets_.root() / "animations" / (name + ".json");
}

std::shared_ptr<const AnimationSet> AnimationLibrary::get(const std::string& name) {
  if (auto found = added_.find(name); found != added_.end()) return found->second;
  if (!Assets::isPlainName(name))
    throw SceneDataError("animation name \"" + name + "\" is not a plain name (letters, digits, '_')");
  std::filesystem::path path = pathOf(name);
  if (auto found = loaded_.find(path); found != loaded_.end()) return found->second;
  std::ifstream in(path);
  if (!in) throw SceneDataError(path.string() + ": animation \"" + name + "\" not found");
  nlohmann::json data;
  try {
    data = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& error) {  // also numbers too large to read
    throw SceneDataError(path.string() + ": malformed JSON: " + error.what());
  }
  auto set = AnimationSet::parse(data, name, path.string());
  loaded_[path] = set;
  return set;
}

std::shared_ptr<const AnimationSet> AnimationLibrary::add(const std::string& name, const nlohmann::json& data) {
  auto set = AnimationSet::parse(data, name, "animation \"" + name + "\"");
  added_[name] = set;
  return set;
}

}  // namespace outrider
