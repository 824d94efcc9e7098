/*
 * Picks the picture a material draws with, making pattern pictures on first use and sharing them
 * between materials that ask for the same pattern, colour and cell count.
 */
#include <map>
#include <mutex>
#include <tuple>

#include "platform/render/Material.h"

namespace outrider {

const Image* Material::image() const {
  if (texture && !texture->empty()) return texture.get();
  if (pattern == TexturePattern::None) return nullptr;
  // Patterns are few and small; keep each one made for the life of the program.
  using Key = std::tuple<int, int, int, int, int, int>;
  static std::mutex mutex;
  static std::map<Key, Image> made;
  // Clamped first so the value fits a byte, then rounded: 0.5 becomes 128.
  const glm::u8vec4 mark(glm::clamp(patternColour, 0.0f, 1.0f) * 255.0f + 0.5f);
  const Key key{int(pattern), mark.r, mark.g, mark.b, mark.a, patternCells};
  std::lock_guard lock(mutex);
  auto found = made.find(key);
  if (found != made.end()) return &found->second;
  const glm::u8vec4 white(255, 255, 255, 255);
  Image picture;
  switch (pattern) {
    case TexturePattern::Checker: picture = images::checker(256, std::max(patternCells, 1), white, mark); break;
    case TexturePattern::Stripes: picture = images::stripes(256, std::max(patternCells, 1), white, mark); break;
    case TexturePattern::Chevrons: picture = images::chevrons(256, white, mark); break;
    case TexturePattern::None: break;
  }
  // A std::map never moves its entries and none is erased here, so the pointer stays valid after
  // the lock is released.
  return &made.emplace(key, std::move(picture)).first->second;
}

}  // namespace outrider
