#include "platform/audio/ClipLibrary.h"

namespace outrider {

ClipLibrary& ClipLibrary::shared() {
  static ClipLibrary library;
  return library;
}

void ClipLibrary::define(const std::string& name, Recipe recipe) { entries_[name] = Entry{std::move(recipe), {}}; }

bool ClipLibrary::defines(const std::string& name) const { return entries_.count(name) != 0; }

ClipHandle ClipLibrary::get(const std::string& name) {
  auto found = entries_.find(name);
  if (found == entries_.end()) return nullptr;
  Entry& entry = found->second;
  if (!entry.clip && entry.recipe) entry.clip = entry.recipe();
  return entry.clip;
}

bool ClipLibrary::made(const std::string& name) const {
  auto found = entries_.find(name);
  return found != entries_.end() && found->second.clip != nullptr;
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> result;
  for (const auto& [name, entry] : entries_) result.push_back(name);
  return result;
}

ClipDefinition::ClipDefinition(const std::string& name, ClipLibrary::Recipe recipe) {
  ClipLibrary::shared().define(name, std::move(recipe));
}

}  // namespace outrider
