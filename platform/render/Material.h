#pragma once
// How a surface looks. Plain data: the renderer uploads the texture when it first
// draws it, so materials can be made and changed in headless runs.

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Image.h"

namespace outrider {

template <class S>
class StructDefinition;

enum class Blend {
  Opaque,
  Alpha,     // colour and vertex alpha blend over what is behind (skid marks, panels)
  Additive,  // glows, sparks, flames
};

// Textures made in code, so scene data can ask for one by name.
enum class TexturePattern { None, Checker, Stripes, Chevrons };

struct Material {
  glm::vec4 colour{1.0f};                  // multiplies the texture and the vertex colours
  std::shared_ptr<const Image> texture;    // set in code; wins over the pattern
  TexturePattern pattern = TexturePattern::None;
  glm::vec4 patternColour{0.0f, 0.0f, 0.0f, 1.0f};  // the pattern's second colour (the first is white)
  int patternCells = 4;
  glm::vec2 textureOffset{0.0f};           // added to the texture coordinates (scrolling surfaces)
  glm::vec2 textureScale{1.0f};            // tiling
  glm::vec3 emission{0.0f};                // added after lighting
  Blend blend = Blend::Opaque;
  bool lit = true;                         // false: colour as given, no sun or shadow
  bool doubleSided = false;
  bool castShadows = true;
  bool receiveShadows = true;
  bool fog = true;

  bool transparent() const { return blend != Blend::Opaque; }
  // The picture drawn: `texture`, else the pattern's (shared between materials), else none.
  const Image* image() const;

  static void describe(StructDefinition<Material>& d);  // scene-data fields (MaterialFields.cpp)
};

}  // namespace outrider
