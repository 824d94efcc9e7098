// Every example of assets/README.md runs as shown: the scene loads and plays,
// and the animation file drives the components shown with it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error.
std::string readText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The ```json blocks of the page, in order.
std::vector<std::string> examples() {
  const std::string page = readText(fs::path(OUTRIDER_SOURCE_DIR) / "assets" / "README.md");
  // The class [\s\S] also takes in line breaks, which a dot would not, and the lazy repeat stops
  // at the first closing fence, so two blocks never run together.
  static const std::regex block("```json\n([\\s\\S]*?)```");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), block); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1]);
  return found;
}

// Adds the path of names under `rig`, making the children it lacks.
void addRigPath(Json& rig, const std::string& path) {
  // Walks down one name at a time and reuses children already there: "Hips/Spine" followed by
  // "Hips/Head" gives one Hips with two children.
  Json* at = &rig;
  std::istringstream names(path);
  for (std::string name; std::getline(names, name, '/');) {
    Json& children = (*at)["children"];
    // Indexing a missing key creates it as null, which becomes an empty array here.
    if (children.is_null()) children = Json::array();
    auto found = std::find_if(children.begin(), children.end(), [&](const Json& c) { return c["name"] == name; });
    if (found == children.end()) {
      children.push_back({{"name", name}});
      // The push may move the array's storage, so the iterator is taken afresh.
      found = children.end() - 1;
    }
    at = &*found;
  }
}

// An object carrying every joint the animation file names.
Json rigFor(const Json& animations, const std::string& name) {
  Json rig = {{"name", name}};
  if (animations.contains("clips"))
    for (const Json& clip : animations["clips"])
      if (clip.contains("tracks"))
        for (const Json& track : clip["tracks"])
          if (track.contains("object")) addRigPath(rig, track["object"]);
  // A limb's chain is either the path itself or an object that holds the path under "end".
  if (animations.contains("ik"))
    for (const auto& [limb, chain] : animations["ik"].items())
      addRigPath(rig, chain.is_string() ? chain.get<std::string>() : chain["end"].get<std::string>());
  return rig;
}

class AssetsReadme : public ::testing::Test {
 protected:
  // Builds an assets folder with the project's templates, animations and settings but no scenes,
  // so each test adds the one it plays.
  void SetUp() override {
    const fs::path assets = fs::path(OUTRIDER_SOURCE_DIR) / "assets";
    fs::create_directories(dir_ / "assets" / "scenes");
    for (const char* folder : {"templates", "animations"})
      fs::copy(assets / folder, dir_ / "assets" / folder, fs::copy_options::recursive);
    fs::copy_file(assets / "settings.json", dir_ / "assets" / "settings.json");
    blocks_ = examples();
    // The tests pick blocks by position. A page with another number of them fails here, and the
    // test body does not run.
    ASSERT_EQ(blocks_.size(), 3u) << "the scene, the animation components and the animation file";
  }
  // Runs the scene for a second; the exit code, with stderr kept for failures.
  int play(const std::string& scene, std::string& errors) {
    const fs::path err = dir_ / "stderr.txt";
    const int code = outrider::testing::runProgram({OUTRIDER_BINARY, "--headless", "--seconds", "1", "--assets",
                                                    dir_ / "assets", "--data-dir", dir_ / "data", "--scene", scene},
                                                   "/dev/null", err);
    errors = readText(err);
    return code;
  }
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // program starts.
  void write(const fs::path& relative, const std::string& text) { std::ofstream(dir_ / "assets" / relative) << text; }

  outrider::testing::TempFolder folder_{"outrider-readme-"};
  // Has to stay below folder_: members are initialised in order of declaration, and this one reads
  // the folder's path.
  fs::path dir_ = folder_.path();
  std::vector<std::string> blocks_;
};

TEST_F(AssetsReadme, TheSceneExampleLoadsAndPlays) {
  write("scenes/ReadmeScene.json", blocks_[0]);
  std::string errors;
  EXPECT_EQ(play("ReadmeScene", errors), 0) << errors;
  // Exit code 0 is not enough: a single warning on stderr fails the example too.
  EXPECT_EQ(errors, "");
}

TEST_F(AssetsReadme, TheAnimationExamplesLoadAndPlay) {
  const Json animations = Json::parse(blocks_[2]);
  // Saved under the name that the component refers to, replacing a copied file of that name if
  // there is one.
  write("animations/MeleeEnemy.json", blocks_[2]);
  Json objects = Json::array();
  std::istringstream lines(blocks_[1]);
  // Each line of the second block that is not empty has to be a complete JSON component, and
  // becomes an object of its own.
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    const Json component = Json::parse(line);
    // Only the MeleeEnemy component gets the joints named in the page's animation file; the other
    // gets a bare object that carries just its name.
    Json object = rigFor(component["animations"] == "MeleeEnemy" ? animations : Json::object(),
                         component["animations"].get<std::string>());
    object["components"] = Json::array({component});
    objects.push_back(object);
  }
  ASSERT_EQ(objects.size(), 2u);
  write("scenes/ReadmeAnimations.json", Json{{"objects", objects}}.dump());
  std::string errors;
  EXPECT_EQ(play("ReadmeAnimations", errors), 0) << errors;
  EXPECT_EQ(errors, "");
}

}  // namespace
