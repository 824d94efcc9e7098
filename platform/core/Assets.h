#pragma once
// Where scenes, templates and settings are read from (--assets DIR).

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace outrider {

class Assets {
 public:
  explicit Assets(std::filesystem::path root = {}) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }
  void setRoot(std::filesystem::path root);

  // Scene and template names come from data: letters, digits and '_' only, so
  // they can never reach outside their folder.
  static bool isPlainName(std::string_view name);
  std::filesystem::path scenePath(const std::string& name) const;
  std::filesystem::path templatePath(const std::string& name) const;

  // Parsed once and kept; throws SceneDataError naming the file when it is
  // missing or not valid JSON.
  std::shared_ptr<const nlohmann::json> scene(const std::string& name);
  std::shared_ptr<const nlohmann::json> templateData(const std::string& name);
  // assets/settings.json, or an empty object when there is none.
  const nlohmann::json& settings();

 private:
  std::shared_ptr<const nlohmann::json> readJson(const std::filesystem::path& path, const std::string& what);
  std::filesystem::path root_;
  std::map<std::string, std::shared_ptr<const nlohmann::json>> templates_;
  std::unique_ptr<nlohmann::json> settings_;
};

}  // namespace outrider
