/*
 * Drives the game: it advances the clocks, calls services and component hooks in a fixed order
 * each frame, and owns the objects from creation to removal. A component enters the lists through
 * registerCreated, gets onCreate, later onFirstFrame, and from then on its frame and physics
 * hooks. Removal is put off: destroy only queues weak references, and applyDestroys works through
 * them near the end of the frame. A requested scene change comes last, once those removals are
 * done.
 */
#include "platform/core/Runtime.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/ComponentType.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/SceneLoader.h"

namespace outrider {

namespace {
constexpr int kMaxPhysicsStepsPerFrame = 8;  // a long stall must not snowball
// Absorbs rounding: with a step of 0.02, an owed time of 0.0199995 still counts as a full step.
constexpr double kStepTolerance = 1e-6;
}  // namespace

Runtime::Runtime(RuntimeConfig config)
    : config_(std::move(config)), random_(config_.seed), events_(time_), assets_(config_.assetsDir) {}

Runtime::~Runtime() {
  // Components may reach services while they go, so objects leave first.
  for (auto& object : objects_)
    for (auto& component : object->components_) component->destroyed_ = true;
  // No onDestroy hook is called on this path; the components are just marked and freed.
  objects_.clear();
  // In the order they were placed, forgetting each answer as its service goes.
  for (auto& service : services_) {
    service.reset();
    serviceAnswers_.clear();
  }
  services_.clear();
}

// ---------------------------------------------------------------- the frame

template <class Hook>
void Runtime::forEachService(Hook hook) {
  // A service first used during a phase joins in its slot: walk the ones there
  // were, copied to the stack (phases may nest, through a scene load).
  constexpr size_t kOnStack = 24;
  const size_t count = services_.size();
  RuntimeService* onStack[kOnStack];
  std::vector<RuntimeService*> onHeap;
  RuntimeService** walking = onStack;
  if (count > kOnStack) {
    onHeap.resize(count);
    walking = onHeap.data();
  }
  for (size_t i = 0; i < count; ++i) walking[i] = services_[i].get();
  // addService inserts by slot and so shifts later entries. Walking the copy keeps a service from
  // being skipped or called twice; one added meanwhile is first called in the next walk.
  for (size_t i = 0; i < count; ++i) hook(*walking[i]);
}

template <class Hook>
void Runtime::forEachLive(const std::vector<Component*>& list, Hook hook) {
  // Components only ever join at the end during a frame (leaving waits for
  // step 9), so walking by index up to today's count is safe.
  for (size_t i = 0, count = list.size(); i < count; ++i) {
    // Fetched by index on every turn, because a hook that creates components may make the list
    // reallocate.
    Component* component = list[i];
    // Keeps a component out of its regular hooks until onFirstFrame has been called for it.
    if (component->firstFrameDone_ && component->isLive()) hook(*component);
  }
}

void Runtime::frame(float realSeconds) {
  time_.realDeltaTime = realSeconds;
  // With a timeScale of 0.5, 0.02 real seconds advance the game by 0.01. At 0 the scaled clock and
  // the physics stand still while realTime goes on.
  time_.deltaTime = realSeconds * time_.timeScale;
  time_.realTime += realSeconds;
  time_.scaledTime += time_.deltaTime;
  ++time_.frameCount;

  forEachService([&](RuntimeService& s) { s.onFrameStart(); });
  // Comes before physics and frame hooks, so a component gets onFirstFrame and its first regular
  // hooks in the same frame.
  runFirstFrames();
  runPhysicsSteps();
  forEachLive(frameHooks_, [](Component& c) { c.onFrame(); });
  scheduler_.runDue(time_.scaledTime);
  sequences_.runDue(time_.scaledTime, time_.realTime, time_.frameCount);
  forEachService([&](RuntimeService& s) { s.onAnimate(time_.deltaTime); });
  forEachLive(afterFrameHooks_, [](Component& c) { c.onAfterFrame(); });
  forEachService([&](RuntimeService& s) { s.onFrameEnd(); });
  forEachService([&](RuntimeService& s) { s.onRender(); });

  // Due objects join the ordinary queue, which applyDestroys empties just below. The erase after
  // this loop uses the same due time, so an entry is queued once, and it also drops entries whose
  // object has already gone.
  for (auto& delayed : delayedDestroys_)
    if (delayed.object && delayed.dueTime <= time_.scaledTime) destroy(*delayed.object);
  std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) { return !d.object || d.dueTime <= time_.scaledTime; });
  applyDestroys();
  if (pendingScene_) {
    // The name is taken out and the request cleared before loading, so a request made by the new
    // scene's own hooks is kept for the next frame.
    std::string name = std::move(*pendingScene_);
    pendingScene_.reset();
    loadRequestedScene(name);
  }
}

void Runtime::runFirstFrames() {
  // Compacted in place: components on hidden objects wait here frame after
  // frame, and moving their references costs nothing where copies would.
  const size_t count = awaitingFirstFrame_.size();
  // For [ready, hidden, ready] the hidden entry moves to index 0 and `kept` ends at 1. Entries
  // added by the hooks start at index 3 and slide down to index 1 onwards.
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    // A plain pointer is taken because onFirstFrame may add entries and move the list's storage.
    Component* component = awaitingFirstFrame_[i].get();
    if (!component || component->destroyed_) continue;
    if (!component->created_ || !component->isLive()) {
      if (kept != i) awaitingFirstFrame_[kept] = std::move(awaitingFirstFrame_[i]);
      ++kept;
      continue;
    }
    component->firstFrameDone_ = true;
    component->onFirstFrame();
  }
  // Components created by these first frames wait for the next frame.
  for (size_t i = count; i < awaitingFirstFrame_.size(); ++i) awaitingFirstFrame_[kept++] = std::move(awaitingFirstFrame_[i]);
  awaitingFirstFrame_.resize(kept);
}

void Runtime::runPhysicsSteps() {
  // Time left over carries to the next frame: with a step of 0.02 and 0.05 owed, two steps run and
  // 0.01 remains, which gives a share of 0.5 below.
  physicsOwed_ += time_.deltaTime;
  int steps = 0;
  while (physicsOwed_ + kStepTolerance >= time_.fixedStep && time_.fixedStep > 0.0f) {
    if (++steps > kMaxPhysicsStepsPerFrame) {
      // The rest of the debt is forgotten. One second owed at a step of 0.02 runs 8 steps and
      // drops the remaining 0.84 seconds, so the simulation falls behind the clock instead of
      // catching up.
      physicsOwed_ = 0.0;
      break;
    }
    // Called just in frames that run at least one step, whereas onPhysicsStepsDone is called in
    // every frame.
    if (steps == 1) forEachService([](RuntimeService& s) { s.onPhysicsStepsBegin(); });
    physicsOwed_ -= time_.fixedStep;
    time_.inPhysicsStep = true;
    forEachLive(physicsStepHooks_, [](Component& c) { c.onPhysicsStep(); });
    forEachService([&](RuntimeService& s) { s.onPhysicsStep(time_.fixedStep); });
    time_.inPhysicsStep = false;
  }
  float share = time_.fixedStep > 0.0f ? static_cast<float>(physicsOwed_ / time_.fixedStep) : 0.0f;
  // The tolerance can let a step run slightly early and leave a tiny negative debt.
  share = std::clamp(share, 0.0f, 1.0f);
  forEachService([share](RuntimeService& s) { s.onPhysicsStepsDone(share); });
}

void Runtime::addService(std::unique_ptr<RuntimeService> service) {
  serviceAnswers_.clear();  // a new one may answer for a type asked before
  // upper_bound places the service behind those of an equal slot, so services sharing a slot run
  // in the order they were added.
  auto after = std::upper_bound(services_.begin(), services_.end(), service->slot(),
                                [](ServiceSlot slot, const auto& placed) { return slot < placed->slot(); });
  services_.insert(after, std::move(service));
}

// ---------------------------------------------------------------- objects

SceneObject& Runtime::createObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  // The object lives on the heap, so this reference stays good when objects_ grows.
  SceneObject& object = *objects_.back();
  if (parent) object.setParent(parent, false);
  return object;
}

// Enters a new component in every list the runtime walks. The hook lists hold just the types that
// declare the hook, so a component without frame hooks costs nothing there.
void Runtime::registerCreated(Component& component) {
  components_.push_back(&component);
  const size_t typeIndex = component.type().index();
  // Type indexes are used directly as positions, so the table grows when a higher one first
  // appears.
  if (typeIndex >= byType_.size()) byType_.resize(typeIndex + 1);
  byType_[typeIndex].push_back(&component);
  uint32_t hooks = component.type().frameHooks();
  if (hooks & kFrameHook) frameHooks_.push_back(&component);
  if (hooks & kPhysicsStepHook) physicsStepHooks_.push_back(&component);
  if (hooks & kAfterFrameHook) afterFrameHooks_.push_back(&component);
  awaitingFirstFrame_.push_back(Ref<Component>(&component));
  // While a batch is open the component is only collected, so onCreate can wait until the others
  // of the batch exist; otherwise it is called at once.
  if (!creationBatches_.empty()) {
    creationBatches_.back()->push_back(&component);
  } else {
    runCreateHooks({&component});
  }
}

void Runtime::runCreateHooks(const std::vector<Component*>& created) {
  // Walk references: an onCreate may destroy an object created beside it.
  std::vector<Ref<Component>> batch(created.begin(), created.end());
  for (auto& ref : batch) {
    Component* component = ref.get();
    if (!component || component->created_ || component->destroyed_) continue;
    // Set before the hook, so a nested run over the same component doesn't call onCreate a second
    // time.
    component->created_ = true;
    component->onCreate();
  }
}

TemplateRef Runtime::findTemplate(const std::string& name) { return TemplateRef(name, assets_.templateData(name)); }

SceneObject* Runtime::copyTemplate(const TemplateRef& source, const glm::vec3& position, const glm::quat& rotation,
                                  SceneObject* parent) {
  return SceneLoader::copyTemplate(*this, source, parent, position, rotation);
}

SceneObject* Runtime::copyTemplate(const std::string& templateName, const glm::vec3& position,
                                  const glm::quat& rotation, SceneObject* parent) {
  return copyTemplate(findTemplate(templateName), position, rotation, parent);
}

// Even without a delay the object stays in place until applyDestroys. The delay counts in scaled
// time, so it doesn't run down while the game is paused by a timeScale of 0.
void Runtime::destroy(SceneObject& object, float delaySeconds) {
  if (delaySeconds > 0.0f) {
    delayedDestroys_.push_back({Ref<SceneObject>(&object), time_.scaledTime + delaySeconds});
  } else {
    destroyQueue_.push_back(Ref<SceneObject>(&object));
  }
}

void Runtime::destroy(Component& component) { componentDestroyQueue_.push_back(Ref<Component>(&component)); }

void Runtime::applyDestroys() {
  // onDestroy hooks may destroy more; keep going until the queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Taken out of the member first, because onDestroy may queue more while this batch is walked;
    // the outer loop picks those up.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : components) {
      Component* component = ref.get();
      // A component queued twice is handled once: after the first pass its reference reads as
      // null.
      if (!component || component->destroyed_) continue;
      component->destroyed_ = true;
      // KeptFind compares this count, so it looks again instead of handing out a pointer to the
      // freed component.
      ++component->object_->componentChanges_;
      component->onDestroy();
      // Ended after onDestroy, so references to the component still work inside its own hook and
      // read as null afterwards.
      component->life_.reset();
      componentsDirty_ = true;
      dropFromHookLists(component);
      auto& owned = component->object_->components_;
      auto it = std::find_if(owned.begin(), owned.end(), [&](auto& c) { return c.get() == component; });
      // Frees the component, so this has to be the last use of the pointer.
      owned.erase(it);
    }
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objects)
      if (SceneObject* object = ref.get(); object && !object->destroyed_) destroyNow(*object);
  }
  if (componentsDirty_) {
    // The component lists are swept before objects_ because the test reads the components
    // themselves, and erasing the objects frees them.
    auto destroyed = [](Component* c) { return c->destroyed_; };
    for (auto* list : {&components_, &frameHooks_, &physicsStepHooks_, &afterFrameHooks_})
      std::erase_if(*list, destroyed);
    for (auto& list : byType_) std::erase_if(list, destroyed);
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; });
    componentsDirty_ = false;
  }
}

void Runtime::dropFromHookLists(Component* component) {
  // The component is freed at once, so it cannot wait for the compaction below.
  for (auto* list : {&components_, &frameHooks_, &physicsStepHooks_, &afterFrameHooks_}) std::erase(*list, component);
  std::erase(byType_[component->type().index()], component);
}

// Calls the onDestroy hooks of a whole tree and marks it destroyed, but frees nothing;
// applyDestroys does that in its sweep. The children are walked as a copy, since each one removes
// itself from this object's list. A child's hooks therefore run while its parent still stands.
void Runtime::destroyNow(SceneObject& object) {
  // Children go first; all of the tree reads as destroyed before anything is freed.
  for (SceneObject* child : std::vector<SceneObject*>(object.children_)) destroyNow(*child);
  ++object.componentChanges_;
  for (auto& component : object.components_) {
    // A component destroyed earlier has already had its onDestroy.
    if (component->destroyed_) continue;
    component->destroyed_ = true;
    component->onDestroy();
    component->life_.reset();
  }
  if (object.parent_) std::erase(object.parent_->children_, &object);
  object.parent_ = nullptr;
  object.destroyed_ = true;
  object.life_.reset();
  componentsDirty_ = true;
}

// Several objects may share a name; the one created first and in play wins. The search passes over
// all objects, so its cost grows with the scene.
SceneObject* Runtime::findByName(std::string_view name) const {
  for (const auto& object : objects_)
    if (object->name() == name && object->isInPlay() && !object->destroyed_) return object.get();
  return nullptr;
}

SceneObject* Runtime::findByTag(std::string_view tag) const {
  for (const auto& object : objects_)
    if (object->tag() == tag && object->isInPlay() && !object->destroyed_) return object.get();
  return nullptr;
}

std::vector<SceneObject*> Runtime::findAllByTag(std::string_view tag) const {
  std::vector<SceneObject*> found;
  for (const auto& object : objects_)
    if (object->tag() == tag && object->isInPlay() && !object->destroyed_) found.push_back(object.get());
  return found;
}

SceneObject* Runtime::findByPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (SceneObject* root : rootObjects()) {
    if (root->name() != head) continue;
    if (slash == std::string_view::npos) return root;
    // A root with the right name but without the rest of the path is passed over, and the next one
    // of that name is tried.
    if (SceneObject* found = root->findDescendant(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Returns a list of its own, so unloadScene can destroy roots while walking it.
std::vector<SceneObject*> Runtime::rootObjects() const {
  std::vector<SceneObject*> roots;
  for (const auto& object : objects_)
    if (!object->parent_ && !object->destroyed_) roots.push_back(object.get());
  return roots;
}

bool Runtime::callOperation(Component& target, std::string_view operation, const CallArgument& argument) {
  if (!target.hasOperation(operation, "callOperation")) return false;
  const OperationInfo* info = target.type().operation(operation);
  // Tested here so that path and argument texts are not built when nobody is logging.
  if (events_.active()) {
    nlohmann::json fields = {{"object", target.object().path()}, {"component", target.typeName()}, {"op", operation}};
    if (hasArgument(argument)) fields["arg"] = describeArgument(argument);
    // Logged before the call, so events set off by the operation come after it in the log.
    events_.log("call", std::move(fields));
  }
  info->call(target, argument);
  return true;
}

// ---------------------------------------------------------------- scenes

void Runtime::requestSceneLoad(const std::string& name) {
  events_.log("scene.load-requested", {{"scene", name}});
  // Taken up at the end of frame(); a second request before then replaces the first.
  pendingScene_ = name;
}

void Runtime::loadRequestedScene(const std::string& name) {
  // A scene the game asks for that is missing or unreadable must not end the
  // game: the player stays where they are. Faults found once the old scene is
  // gone still stop the run.
  try {
    if (!Assets::isPlainName(name))
      throw SceneDataError("scene name \"" + name + "\" is not a plain name (letters, digits, '_')");
    // Called for its errors alone, while the old scene is still whole; the result is not used.
    assets_.scene(name);
  } catch (const SceneDataError& error) {
    std::fprintf(stderr, "outrider: cannot load scene \"%s\": %s\n", name.c_str(), error.what());
    events_.log("scene.load-failed", {{"scene", name}, {"reason", error.what()}});
    return;
  }
  loadScene(name);
}

void Runtime::unloadScene() {
  // Services hear of the unload first, while the scene's objects still exist.
  forEachService([&](RuntimeService& s) { s.onSceneUnload(); });
  for (SceneObject* root : rootObjects())
    if (!root->survivesLoad_) destroyNow(*root);
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
  delayedDestroys_.clear();
  // Set by hand so that the sweep runs even if no root was destroyed. With the queues empty, the
  // sweep is all that applyDestroys has left to do, and the old objects are freed before the new
  // scene is built.
  componentsDirty_ = true;
  applyDestroys();
}

void Runtime::loadScene(const std::string& name) {
  // Tested before unloading, so a bad name throws with the current scene untouched.
  if (!Assets::isPlainName(name))
    throw SceneDataError("scene name \"" + name + "\" is not a plain name (letters, digits, '_')");
  unloadScene();
  sceneName_ = name;
  time_.levelLoadTime = time_.scaledTime;
  // Time owed to the old scene must not become physics steps in the new one.
  physicsOwed_ = 0.0;
  SceneLoader::loadScene(*this, name);
  events_.log("scene.loaded", {{"scene", name}});
  // Comes after the loader has returned, so services find the new scene's objects in place.
  forEachService([&](RuntimeService& s) { s.onSceneLoaded(); });
}

}  // namespace outrider
