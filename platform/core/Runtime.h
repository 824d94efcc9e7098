#pragma once
// The live game: scene objects, clocks, scheduled calls, sequences, services
// and scene loading.
//
// One frame, in this order (the only place it is written down):
//   1. services' onFrameStart          input: devices and the timeline write the
//                                      bike's input record; pointer events
//                                      (down, up, enter, leave) reach controls
//   2. onFirstFrame                    components created since the last frame
//   3. physics steps                   as many fixed steps as scaled time owes;
//                                      services' onPhysicsStepsBegin (step poses
//                                      back on the objects), then each step:
//                                      components' onPhysicsStep, then the
//                                      services' onPhysicsStep (simulation,
//                                      poses written back, onVolumeEnter and
//                                      onVolumeStay); then, every frame,
//                                      services' onPhysicsStepsDone (drawn
//                                      poses between the last two steps)
//   4. onFrame
//   5. scheduled calls, then timed sequences
//   6. services' onAnimate             navigation agents advance, then state
//                                      machines, clips and IK, then particles
//   7. onAfterFrame
//   8. services' onFrameEnd (sound follows its objects), then onRender
//   9. delayed destroys that are due, destroys applied (onDestroy), then a
//      requested scene load
// Within each step, services run in the order of ServiceSlot
// (RuntimeService.h), not in the order they were first used.
// Lists are walked as copies: objects created during a frame get their first
// frame in the next one, destroyed ones leave at step 9.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Assets.h"
#include "platform/core/ComponentList.h"
#include "platform/core/EventLog.h"
#include "platform/core/Random.h"
#include "platform/core/RuntimeService.h"
#include "platform/core/Scheduler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRef.h"
#include "platform/core/Time.h"

namespace outrider {

struct RuntimeConfig {
  std::filesystem::path assetsDir;
  std::filesystem::path dataDir;
  uint64_t seed = 1;
  bool headless = true;
};

class Runtime {
 public:
  explicit Runtime(RuntimeConfig config = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  const RuntimeConfig& config() const { return config_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  EventLog& events() { return events_; }
  Assets& assets() { return assets_; }

  // One frame of realSeconds wall-clock time; see the order above.
  void frame(float realSeconds);
  void setTimeScale(float scale) { time_.timeScale = scale < 0.0f ? 0.0f : scale; }

  // --- objects
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  // A copy of a template at a world pose; its components' onCreate runs at once.
  SceneObject* copyTemplate(const TemplateRef& source, const glm::vec3& position, const glm::quat& rotation,
                           SceneObject* parent = nullptr);
  SceneObject* copyTemplate(const std::string& templateName, const glm::vec3& position, const glm::quat& rotation,
                           SceneObject* parent = nullptr);
  TemplateRef findTemplate(const std::string& name);
  // Leaves at the end of the frame (or after delaySeconds of scaled time).
  void destroy(SceneObject& object, float delaySeconds = 0.0f);
  void destroy(Component& component);

  // Active objects only, in creation order.
  SceneObject* findByName(std::string_view name) const;
  SceneObject* findByTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllByTag(std::string_view tag) const;
  SceneObject* findByPath(std::string_view path) const;
  std::vector<SceneObject*> rootObjects() const;
  const std::vector<std::unique_ptr<SceneObject>>& allObjects() const { return objects_; }
  // Walks the whole scene: for a one-off look-up, not for every frame.
  template <class T>
  T* findComponent() const {
    for (const auto& object : objects_) {
      ++visits_.wholeScene;
      if (object->isInPlay() && !object->isDestroyed())
        if (T* found = object->find<T>()) return found;
    }
    return nullptr;
  }

  // --- scenes
  // Loads now: throws SceneDataError on bad data (the previous scene is gone).
  void loadScene(const std::string& name);
  // Loads at the end of this frame. A scene that is missing or not valid JSON
  // is reported and the current scene stays.
  void requestSceneLoad(const std::string& name);
  const std::string& activeSceneName() const { return sceneName_; }
  bool sceneLoadPending() const { return pendingScene_.has_value(); }

  // The game asks to close; the app loop stops after this frame.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- services: created on first use. Components ask for them every frame,
  // so each answer is kept (by the asking type) until a service is added.
  template <class S>
  S& service() {
    if (S* found = findService<S>()) return *found;
    auto made = std::make_unique<S>(*this);
    S& added = *made;
    addService(std::move(made));
    return added;
  }
  template <class S>
  S* findService() const {
    const size_t kind = serviceKind<S>();
    if (kind < serviceAnswers_.size() && serviceAnswers_[kind].known) return static_cast<S*>(serviceAnswers_[kind].service);
    S* answer = nullptr;
    for (const auto& owned : services_)
      if ((answer = dynamic_cast<S*>(owned.get()))) break;
    if (kind >= serviceAnswers_.size()) serviceAnswers_.resize(kind + 1);
    serviceAnswers_[kind] = {true, answer};
    return answer;
  }
  // Kept in the order of their slots (RuntimeService.h).
  void addService(std::unique_ptr<RuntimeService> service);

  // --- for components
  Scheduler& scheduler() { return scheduler_; }
  SequenceRunner& sequences() { return sequences_; }
  // Every live component, in creation order. A walk over all of them; a pass
  // that runs every frame reads componentsOf<T>() instead.
  const std::vector<Component*>& components() const {
    visits_.wholeScene += components_.size();
    return components_;
  }
  // Every component of exactly type T (not of types made from it) that is not
  // destroyed, in creation order; hidden and disabled ones too, so ask
  // isLive(). Kept as components are created and destroyed.
  template <class T>
  ComponentList<T> componentsOf() const {
    static const ComponentType& type = ComponentRegistry::instance().typeOf<T>();
    const std::vector<Component*>& list = type.index() < byType_.size() ? byType_[type.index()] : noComponents_;
    visits_.ownLists += list.size();
    return ComponentList<T>(list);
  }
  // How many entries the passes over components have visited since the start:
  // in per-type lists, and in walks over the whole scene (components, or
  // objects for findComponent), which no per-frame pass should need.
  struct ComponentVisits {
    uint64_t ownLists = 0;
    uint64_t wholeScene = 0;
  };
  const ComponentVisits& componentVisits() const { return visits_; }
  // Runs the named operation and records it in the event log.
  bool callOperation(Component& target, std::string_view operation, const CallArgument& argument = {});

  // Used by the scene loader: components attached while a batch is open get
  // their onCreate when the batch's load is complete, others at once.
  void registerCreated(Component& component);
  void pushCreationBatch(std::vector<Component*>* batch) { creationBatches_.push_back(batch); }
  void popCreationBatch() { creationBatches_.pop_back(); }
  void runCreateHooks(const std::vector<Component*>& created);

 private:
  void runFirstFrames();
  void runPhysicsSteps();
  void applyDestroys();
  void destroyNow(SceneObject& object);
  void dropFromHookLists(Component* component);
  void unloadScene();
  void loadRequestedScene(const std::string& name);
  template <class Hook>
  void forEachService(Hook hook);
  // A number of its own for each type a service is asked for by.
  static size_t nextServiceKind() {
    static size_t made = 0;
    return made++;
  }
  template <class S>
  static size_t serviceKind() {
    static const size_t kind = nextServiceKind();
    return kind;
  }
  template <class Hook>
  void forEachLive(const std::vector<Component*>& list, Hook hook);

  RuntimeConfig config_;
  Time time_;
  Random random_;
  EventLog events_;
  Assets assets_;
  Scheduler scheduler_;
  SequenceRunner sequences_;
  std::vector<std::unique_ptr<RuntimeService>> services_;
  struct ServiceAnswer {
    bool known = false;
    void* service = nullptr;  // the S* found, or null for none
  };
  mutable std::vector<ServiceAnswer> serviceAnswers_;  // under serviceKind<S>()
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> components_;
  std::vector<std::vector<Component*>> byType_;  // under ComponentType::index()
  static inline const std::vector<Component*> noComponents_;
  mutable ComponentVisits visits_;
  // Those components whose type has each per-frame hook.
  std::vector<Component*> frameHooks_, physicsStepHooks_, afterFrameHooks_;
  std::vector<Ref<Component>> awaitingFirstFrame_;
  std::vector<Ref<SceneObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct DelayedDestroy {
    Ref<SceneObject> object;
    double dueTime;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::string sceneName_;
  std::optional<std::string> pendingScene_;
  std::vector<std::vector<Component*>*> creationBatches_;
  double physicsOwed_ = 0.0;
  bool componentsDirty_ = false;
  bool quitRequested_ = false;
};

}  // namespace outrider
