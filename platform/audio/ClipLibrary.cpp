/*
 * Holds recipes by name and makes each clip at most once per definition, on the calling thread or
 * on a single background worker. Both go through make(), which marks the entry as in progress,
 * drops the lock while it reads the cache or runs the recipe, then stores the result and wakes
 * anyone waiting. mutex_ guards the entries, the queue and the worker's state, and is not held
 * during the slow work.
 */
#include "platform/audio/ClipLibrary.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "platform/audio/ClipCache.h"

namespace outrider {

ClipLibrary::~ClipLibrary() {
  // The worker finishes the clip in hand and leaves the rest of the queue.
  stopping_ = true;
  waitForBackground();
}

ClipLibrary& ClipLibrary::shared() {
  // Built on first call, so a ClipDefinition at namespace scope can register whatever the order of
  // static initialisation.
  static ClipLibrary library;
  return library;
}

void ClipLibrary::define(const std::string& name, Recipe recipe, std::uint64_t recipeKey) {
  std::lock_guard lock(mutex_);
  // Redefining a name drops its made clip and moves it to the end of names().
  entries_[name] = Entry{std::move(recipe), recipeKey, {}, {}, false, defined_++};
}

void ClipLibrary::setCacheFolder(std::filesystem::path folder) {
  std::lock_guard lock(mutex_);
  cacheFolder_ = std::move(folder);
}

std::filesystem::path ClipLibrary::cacheFolder() const {
  std::lock_guard lock(mutex_);
  return cacheFolder_;
}

bool ClipLibrary::defines(const std::string& name) const {
  std::lock_guard lock(mutex_);
  return entries_.count(name) != 0;
}

ClipHandle ClipLibrary::get(const std::string& name) { return make(name); }

ClipHandle ClipLibrary::make(const std::string& name) {
  std::unique_lock lock(mutex_);
  auto found = entries_.find(name);
  if (found == entries_.end()) return nullptr;
  Entry& entry = found->second;
  // A recipe that failed is marked tried with a null clip, so it is not run again until redefined.
  if (entry.tried || !entry.recipe) return entry.clip;
  if (entry.making.valid()) {
    // Another thread is making this clip. The future is copied because that thread resets the
    // entry's own, and the wait is unlocked because it needs the mutex to finish.
    std::shared_future<ClipHandle> making = entry.making;
    lock.unlock();
    return making.get();
  }
  std::promise<ClipHandle> promise;
  entry.making = promise.get_future().share();
  // Copies, since define() may replace the entry once the lock is released.
  Recipe recipe = entry.recipe;
  const std::uint64_t recipeKey = entry.recipeKey;
  const std::filesystem::path folder = cacheFolder_;
  lock.unlock();

  ClipHandle clip = makeOrRead(name, recipe, recipeKey, folder);

  lock.lock();
  // A define() meanwhile replaced the entry: the new recipe wins later.
  auto again = entries_.find(name);
  if (again != entries_.end() && again->second.making.valid() && !again->second.tried) {
    again->second.clip = clip;
    again->second.tried = true;
    again->second.making = {};
  }
  promise.set_value(clip);
  return clip;
}

ClipHandle ClipLibrary::makeOrRead(const std::string& name, const Recipe& recipe, std::uint64_t recipeKey,
                                   const std::filesystem::path& folder) {
  // Only plain names become file names.
  const bool cached = !folder.empty() && recipeKey != 0 && !name.empty() &&
                      std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
  std::filesystem::path file;
  // Also false without a folder or with recipe key 0; such clips are made afresh in every run.
  if (cached) {
    file = clipCacheFile(folder, name, recipeKey);
    std::string problem;
    if (ClipHandle kept = readCachedClip(file, name, recipeKey, problem)) return kept;
    if (!problem.empty())
      std::cerr << "audio: the kept clip " << file.string() << " is damaged (" << problem << "); making it again\n";
  }
  ClipHandle clip;
  try {
    clip = recipe();
  } catch (const std::exception& error) {
    std::cerr << "audio: the recipe for clip \"" << name << "\" failed: " << error.what() << "\n";
  }
  if (clip && cached) {
    // One flag serves all clips, so an unwritable folder gives one line, not one per clip. The
    // clip is still returned.
    std::string problem;
    if (!writeCachedClip(file, recipeKey, *clip, problem) && !toldNotKept_.exchange(true))
      std::cerr << "audio: sounds are not kept (" << problem << "); they are made again at every start\n";
  }
  return clip;
}

ClipHandle ClipLibrary::find(const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto found = entries_.find(name);
  return found != entries_.end() ? found->second.clip : nullptr;
}

bool ClipLibrary::made(const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto found = entries_.find(name);
  return found != entries_.end() && found->second.clip != nullptr;
}

std::vector<std::string> ClipLibrary::names() const {
  std::lock_guard lock(mutex_);
  std::vector<std::pair<int, std::string>> ordered;
  for (const auto& [name, entry] : entries_) ordered.emplace_back(entry.order, name);
  // Pairs compare by order first, so names come out oldest definition first.
  std::sort(ordered.begin(), ordered.end());
  std::vector<std::string> result;
  for (auto& [order, name] : ordered) result.push_back(std::move(name));
  return result;
}

void ClipLibrary::prepareInBackground(const std::vector<std::string>& names, bool urgent) {
  std::lock_guard lock(mutex_);
  // Urgent names go ahead of the waiting ones: c added to a, b gives c, a, b. Repeats cost little,
  // as make() returns at once for a clip already tried.
  queue_.insert(urgent ? queue_.begin() : queue_.end(), names.begin(), names.end());
  if (working_) return;
  // Joining under the lock cannot deadlock: working_ is false only after the worker's last use of
  // the mutex.
  if (worker_.joinable()) worker_.join();  // a worker that ran dry and left
  working_ = true;
  worker_ = std::thread([this] { work(); });
}

void ClipLibrary::work() {
  for (;;) {
    std::string name;
    {
      std::lock_guard lock(mutex_);
      // The empty check and the clearing of working_ share one lock, so a name queued meanwhile is
      // either seen here or starts a new worker.
      if (stopping_ || queue_.empty()) {
        working_ = false;
        return;
      }
      name = std::move(queue_.front());
      queue_.pop_front();
    }
    make(name);
  }
}

void ClipLibrary::waitForBackground() {
  std::thread finishing;
  {
    std::lock_guard lock(mutex_);
    // Taken out under the lock but joined outside it, because the worker needs the mutex to
    // finish.
    finishing = std::move(worker_);
  }
  if (finishing.joinable()) finishing.join();
}

ClipDefinition::ClipDefinition(const std::string& name, ClipLibrary::Recipe recipe, std::uint64_t recipeKey) {
  ClipLibrary::shared().define(name, std::move(recipe), recipeKey);
}

}  // namespace outrider
