/*
 * Finds animation sets by name: first among those made in code, then among files already parsed,
 * and only then on disk. A set is stored only once it has parsed, so bad data throws and leaves
 * both maps as they were.
 */
#include "platform/animation/AnimationLibrary.h"

#include "platform/core/Assets.h"
#include "platform/core/DataFile.h"
#include "platform/core/SceneDataError.h"

namespace outrider {

std::filesystem::path AnimationLibrary::pathOf(const std::string& name) const {
  return assets_.root() / "animations" / (name + ".json");
}

std::shared_ptr<const AnimationSet> AnimationLibrary::get(const std::string& name) {
  if (auto found = added_.find(name); found != added_.end()) return found->second;
  // Checked after the added sets, whose names need not be plain; from here on the name becomes
  // part of a path.
  if (!Assets::isPlainName(name))
    throw SceneDataError("animation name \"" + name + "\" is not a plain name (letters, digits, '_')");
  std::filesystem::path path = pathOf(name);
  if (auto found = loaded_.find(path); found != loaded_.end()) return found->second;
  nlohmann::json data = readDataFile(path, "animation \"" + name + "\"");
  auto set = AnimationSet::parse(data, name, path.string());
  loaded_[path] = set;
  return set;
}

std::shared_ptr<const AnimationSet> AnimationLibrary::add(const std::string& name, const nlohmann::json& data) {
  auto set = AnimationSet::parse(data, name, "animation \"" + name + "\"");
  // Adding a name again replaces the set for later calls; whoever holds the earlier one keeps it.
  added_[name] = set;
  return set;
}

}  // namespace outrider
