#pragma once
// The scene's navigation: builds the mesh from the NavigationSurface components when
// a scene has loaded (or loads it from the cache folder when the same geometry was
// built before) and walks the NavigationAgent components over it once a frame, in
// the animate phase, with the frame's scaled time.

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/RuntimeService.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMesh.h"

namespace outrider {

class NavigationAgent;
class NavigationSurface;

class NavigationWorld : public RuntimeService {
public:
  static constexpr int kMaxAgents = 512;

  // Caches meshes in <data folder>/navigation; no caching without a data folder.
  explicit NavigationWorld(Runtime& runtime);
  ~NavigationWorld() override;

  NavMeshSettings& settings() { return settings_; }
  void setCacheFolder(std::filesystem::path folder) { cacheFolder_ = std::move(folder); }
  const std::filesystem::path& cacheFolder() const { return cacheFolder_; }

  // Builds the mesh from every active, enabled surface now; agents join the new mesh.
  // False when there is no mesh afterwards (no surfaces, or nothing walkable).
  bool build();
  const NavMesh* mesh() const { return mesh_.get(); }
  NavCrowd* crowd() { return crowd_.get(); }
  bool lastBuildFromCache() const { return fromCache_; }
  // The closest point of the mesh, if there is a mesh.
  std::optional<glm::vec3> nearestPoint(const glm::vec3& position) const;

  void onSceneLoaded() override;
  void onSceneUnload() override;
  void onAnimate(float deltaSeconds) override;

  // For the components.
  void attach(NavigationSurface& surface);
  void attach(NavigationAgent& agent);
  void detach(NavigationAgent& agent);
  // The agent's handle in the crowd, joining it first if it is live; kNoAgent otherwise.
  int crowdAgentOf(NavigationAgent& agent);
  bool warp(NavigationAgent& agent, const glm::vec3& position);

private:
  void readSettings();
  struct AgentEntry {
    Ref<NavigationAgent> agent;
    int crowdId = NavCrowd::kNoAgent;
  };

  void leaveCrowd(AgentEntry& entry);
  void joinCrowd(AgentEntry& entry);
  void dropCrowd();
  AgentEntry* entryOf(const NavigationAgent& agent);

  NavMeshSettings settings_;
  std::filesystem::path cacheFolder_;
  std::unique_ptr<NavMesh> mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  bool fromCache_ = false;
  std::vector<Ref<NavigationSurface>> surfaces_;
  std::vector<AgentEntry> agents_;
};

}  // namespace outrider
