/*
 * Turns scene and template names into paths under one root folder and returns the parsed JSON. A
 * name is checked before it becomes part of a path, and readDataFile then throws SceneDataError
 * for a file it can't accept. Templates and settings stay in memory until setRoot drops them,
 * while a scene is read from disk on each call.
 */
#include "platform/core/Assets.h"

#include <cctype>
#include <iostream>

#include "platform/core/DataFile.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/SettingsCheck.h"

namespace outrider {

// Templates are kept by name, not by path, so entries from the old root would otherwise answer for
// the new one. This frees the settings object: don't hold a reference from settings() across the
// call.
void Assets::setRoot(std::filesystem::path root) {
  root_ = std::move(root);
  templates_.clear();
  settings_.reset();
}

bool Assets::isPlainName(std::string_view name) {
  if (name.empty() || name.size() > 128) return false;
  // The cast matters because isalnum is undefined for negative char values.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

std::filesystem::path Assets::scenePath(const std::string& name) const {
  return root_ / "scenes" / (name + ".json");
}

std::filesystem::path Assets::templatePath(const std::string& name) const {
  return root_ / "templates" / (name + ".json");
}

std::shared_ptr<const nlohmann::json> Assets::readJson(const std::filesystem::path& path, const std::string& what) {
  return std::make_shared<const nlohmann::json>(readDataFile(path, what));
}

std::shared_ptr<const nlohmann::json> Assets::scene(const std::string& name) {
  if (!isPlainName(name))
    throw SceneDataError("scene name \"" + name + "\" is not a plain name (letters, digits, '_')");
  return readJson(scenePath(name), "scene \"" + name + "\"");
}

std::shared_ptr<const nlohmann::json> Assets::templateData(const std::string& name) {
  if (!isPlainName(name))
    throw SceneDataError("template name \"" + name + "\" is not a plain name (letters, digits, '_')");
  auto found = templates_.find(name);
  if (found != templates_.end()) return found->second;
  auto data = readJson(templatePath(name), "template \"" + name + "\"");
  // Reached only after a successful read, so a failed template is tried again next time.
  templates_[name] = data;
  return data;
}

const nlohmann::json& Assets::settings() {
  if (!settings_) {
    std::filesystem::path path = root_ / "settings.json";
    settings_ = std::make_unique<nlohmann::json>(
        std::filesystem::exists(path) ? checkSettings(readDataFile(path, "settings"), path.string(), std::cerr)
                                      : nlohmann::json::object());
  }
  return *settings_;
}

}  // namespace outrider
