#pragma once
// Clips by name ("engine", "gunShot", ...). Sounds are made in code, so the
// library holds a recipe per name and runs it the first time the clip is
// asked for; later requests share the same clip.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace outrider {

class ClipLibrary {
 public:
  using Recipe = std::function<ClipHandle()>;

  // The process's library, filled by ClipDefinition objects at start-up.
  static ClipLibrary& shared();

  // Replaces any recipe of the same name and drops its made clip.
  void define(const std::string& name, Recipe recipe);
  bool defines(const std::string& name) const;
  // The clip, made on first use; null for an unknown name or a recipe that
  // made nothing.
  ClipHandle get(const std::string& name);
  // Whether the clip has been made already.
  bool made(const std::string& name) const;
  std::vector<std::string> names() const;

 private:
  struct Entry {
    Recipe recipe;
    ClipHandle clip;
  };
  std::map<std::string, Entry> entries_;
};

// Defines a clip in the shared library from a .cpp file of content:
//   const ClipDefinition engine("engine", [] { return makeEngineLoop(); });
struct ClipDefinition {
  ClipDefinition(const std::string& name, ClipLibrary::Recipe recipe);
};

}  // namespace outrider
