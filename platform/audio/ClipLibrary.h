#pragma once
// Clips by name ("engine", "gunShot", ...). Sounds are made in code, so the
// library holds a recipe per name and runs it the first time the clip is
// asked for; later requests share the same clip.
//
// With a cache folder, a clip defined with a recipe key (a hash of what makes
// it) is kept there once made and read back in later runs; a damaged file is
// made again and replaced.
//
// Long recipes (music takes about a second) can be made ahead on a worker
// thread with prepareInBackground(); get() then waits only for a clip still
// being made. Recipes must not touch shared state: they only compute.

#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace outrider {

class ClipLibrary {
 public:
  using Recipe = std::function<ClipHandle()>;

  ClipLibrary() = default;
  ~ClipLibrary();
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  // The process's library, filled by ClipDefinition objects at start-up.
  static ClipLibrary& shared();

  // Replaces any recipe of the same name and drops its made clip. A recipe
  // key of 0 keeps the clip out of the cache.
  void define(const std::string& name, Recipe recipe, std::uint64_t recipeKey = 0);
  // Where made clips are kept; empty (the default) keeps none.
  void setCacheFolder(std::filesystem::path folder);
  std::filesystem::path cacheFolder() const;
  bool defines(const std::string& name) const;
  // The clip, made now if nobody has made it yet; null for an unknown name or
  // a recipe that made nothing.
  ClipHandle get(const std::string& name);
  // The clip if it has been made already, else null; never makes or waits.
  ClipHandle find(const std::string& name) const;
  // Whether the clip has been made already.
  bool made(const std::string& name) const;
  // Names in the order they were defined.
  std::vector<std::string> names() const;

  // Makes the named clips one after another on a worker thread; names asked
  // for while it runs join its queue (at its head when urgent). Never blocks.
  void prepareInBackground(const std::vector<std::string>& names, bool urgent = false);
  // Blocks until the worker has made everything queued.
  void waitForBackground();

 private:
  struct Entry {
    Recipe recipe;
    std::uint64_t recipeKey = 0;
    ClipHandle clip;
    std::shared_future<ClipHandle> making;  // valid while someone makes it
    bool tried = false;                      // a recipe that made nothing is not run again
    int order = 0;
  };
  // Makes the clip unless someone else is; returns it either way.
  ClipHandle make(const std::string& name);
  // From the cache folder when it holds the clip, else from the recipe (and
  // then kept there).
  ClipHandle makeOrRead(const std::string& name, const Recipe& recipe, std::uint64_t recipeKey,
                        const std::filesystem::path& folder);
  void work();

  mutable std::mutex mutex_;
  std::map<std::string, Entry> entries_;
  std::filesystem::path cacheFolder_;
  int defined_ = 0;
  std::deque<std::string> queue_;
  bool working_ = false;
  std::thread worker_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> toldNotKept_{false};  // a folder that cannot be written is told once, not per clip
};

// Defines a clip in the shared library from a .cpp file of content:
//   const ClipDefinition engine("engine", [] { return makeEngineLoop(); }, key);
struct ClipDefinition {
  ClipDefinition(const std::string& name, ClipLibrary::Recipe recipe, std::uint64_t recipeKey = 0);
};

}  // namespace outrider
