#pragma once
// Flat 2D drawing for screens and world-placed canvases: rounded rectangles,
// discs, rings and arcs, triangles, lines, images, text and icons. Built on the
// CPU (so layouts can be checked headless) and drawn by the renderer in one pass.
// Coordinates are the caller's units with y down (screen pixels for screens).

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Font.h"
#include "platform/render/Image.h"

namespace outrider {

struct Rect2D {
  float x = 0, y = 0, width = 0, height = 0;
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

struct TextStyle {
  float size = 28.0f;
  glm::vec4 colour{1.0f};
  TextAlign align = TextAlign::Left;
  TextVAlign verticalAlign = TextVAlign::Top;
  bool wrap = false;
  float lineSpacing = 1.0f;
  float outline = 0.0f;  // pixels around each glyph, in `outlineColour`
  glm::vec4 outlineColour{0.0f, 0.0f, 0.0f, 0.85f};
};

enum class Icon {
  Pause, Play, Close, Check, Plus, Minus, Menu,
  ArrowLeft, ArrowRight, ArrowUp, ArrowDown,
  Restart, Home, Settings, Camera, Lock, Star, Heart, Shield,
  SoundOn, SoundOff, MusicOn, MusicOff,
  Crosshair, Missile, Nitro, Brake, Fuel, Coin, Info,
};

struct Vertex2D {
  glm::vec2 position;
  glm::vec2 local;       // shape space, or texture coordinate for glyphs and images
  glm::u8vec4 colour;
  glm::u8vec4 colour2;   // glyph outline
  glm::vec4 shape;       // kind, half width, half height, corner radius
  glm::vec4 extra;       // ring thickness, arc start, arc end; glyph outline level
};

struct Batch2DCommand {
  const Image* image = nullptr;  // image quads
  const Font* font = nullptr;    // glyph quads
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool clipped = false;
  Rect2D clip;
};

class Batch2D {
 public:
  void clear();

  void rect(const Rect2D& r, glm::vec4 colour, float cornerRadius = 0.0f);
  void rectOutline(const Rect2D& r, glm::vec4 colour, float thickness, float cornerRadius = 0.0f);
  void circle(glm::vec2 centre, float radius, glm::vec4 colour);
  void ring(glm::vec2 centre, float radius, float thickness, glm::vec4 colour);
  // Degrees clockwise on screen from +x (3 o'clock). thickness 0 gives a pie slice.
  void arc(glm::vec2 centre, float radius, float thickness, float startDegrees, float endDegrees, glm::vec4 colour);
  void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour);
  // A line with round ends.
  void line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 colour);
  void image(const Image& image, const Rect2D& r, glm::vec4 tint = glm::vec4(1.0f),
             glm::vec4 uv = glm::vec4(0, 0, 1, 1));
  // Returns the laid-out size.
  glm::vec2 text(const Font& font, std::string_view utf8, const Rect2D& box, const TextStyle& style);
  void icon(Icon icon, const Rect2D& box, glm::vec4 colour);

  // Drawing is limited to the rectangle until the matching popClip (nested clips intersect).
  void pushClip(const Rect2D& r);
  void popClip();

  const std::vector<Vertex2D>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<Batch2DCommand>& commands() const { return commands_; }
  bool empty() const { return indices_.empty(); }

 private:
  void use(const Image* image, const Font* font);
  // A quad around `centre` with half extents `half` along unit axes ax, ay; `local`
  // gives the shape-space coordinates of its corners (bottom-left order as added).
  void quad(glm::vec2 centre, glm::vec2 ax, glm::vec2 ay, glm::vec2 half, glm::vec2 localHalf, glm::vec4 colour,
            glm::vec4 shape, glm::vec4 extra);
  // The axis-aligned part [lo, hi] (shape space) of a shape centred on `centre`.
  void piece(glm::vec2 centre, glm::vec2 lo, glm::vec2 hi, glm::vec4 colour, glm::vec4 shape, glm::vec4 extra);

  std::vector<Vertex2D> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Batch2DCommand> commands_;
  std::vector<Rect2D> clips_;
};

glm::u8vec4 toColourBytes(glm::vec4 colour);

}  // namespace outrider
