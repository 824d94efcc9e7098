/*
 * Turns 2D drawing calls into one vertex list, one index list and a list of commands, each
 * covering a run of indices with one texture and one clip. Shapes become quads slightly larger
 * than themselves, with their kind and measurements stored in every vertex and local coordinates
 * to evaluate them by. Geometry goes to the last command, so use() must settle the texture before
 * vertices are added, and clip changes open a new command. Drawing order is the order of the
 * calls. Commands keep plain pointers to images and fonts, which must outlive their use.
 */
#include "platform/render/Batch2D.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace outrider {

namespace {
constexpr float kEdge = 1.0f;  // room around each shape for its smoothed edge
// A full turn is about 6.283 radians, so 7 covers it with room for rounding.
constexpr float kWholeDiscSpan = 7.0f;  // more than a full turn: a whole disc or ring
}  // namespace

// Clamps first so the byte casts cannot overflow, then adds a half so that truncation rounds to
// nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut to 255.
glm::u8vec4 toColourBytes(glm::vec4 c) {
  c = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
  return {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b), static_cast<uint8_t>(c.a)};
}

void Batch2D::clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clips_.clear();
}

// Makes the last command fit the wanted texture, opening a new one only when it already holds a
// different texture. The clip needs no comparison, because pushClip and popClip always leave a
// command with the current clip at the end.
void Batch2D::use(const Image* image, const Font* font) {
  const bool needsTexture = image || font;
  if (!commands_.empty()) {
    auto& current = commands_.back();
    const bool hasTexture = current.image || current.font;
    // Untextured shapes can join any command, so mixing them with text or images does not split
    // the batch.
    if (!needsTexture || (current.image == image && current.font == font)) return;
    // A command that has held only plain shapes so far can still take on its first texture.
    if (!hasTexture) {
      current.image = image;
      current.font = font;
      return;
    }
  }
  Batch2DCommand command;
  command.image = image;
  command.font = font;
  command.firstIndex = static_cast<uint32_t>(indices_.size());
  if (!clips_.empty()) {
    command.clipped = true;
    command.clip = clips_.back();
  }
  commands_.push_back(command);
}

// Clips nest: the new one is cut to the one around it, so the top of the stack is already the
// intersection of them all. An outer x range of 0 to 100 and an inner one of 80 to 150 leave 80 to
// 100.
void Batch2D::pushClip(const Rect2D& r) {
  Rect2D clip = r;
  if (!clips_.empty()) {
    const Rect2D& outer = clips_.back();
    const float x0 = std::max(outer.x, r.x), y0 = std::max(outer.y, r.y);
    const float x1 = std::min(outer.x + outer.width, r.x + r.width);
    const float y1 = std::min(outer.y + outer.height, r.y + r.height);
    // Rectangles that do not overlap would give a negative size; zero keeps the clip valid and
    // empty.
    clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(clip);
  // Opened at once, since indices already written must keep the clip they were drawn under.
  commands_.push_back({nullptr, nullptr, static_cast<uint32_t>(indices_.size()), 0, true, clip});
}

// Returns to the enclosing clip, or to none, through a new command. Without a matching push it
// does nothing.
void Batch2D::popClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  Batch2DCommand command;
  command.firstIndex = static_cast<uint32_t>(indices_.size());
  if (!clips_.empty()) {
    command.clipped = true;
    command.clip = clips_.back();
  }
  commands_.push_back(command);
}

// Adds a rectangle spanned by the axes ax and ay. half is its extent on screen and localHalf the
// range of its local coordinates, which stay unrotated even when the axes are turned.
void Batch2D::quad(glm::vec2 centre, glm::vec2 ax, glm::vec2 ay, glm::vec2 half, glm::vec2 localHalf,
                   glm::vec4 colour, glm::vec4 shape, glm::vec4 extra) {
  if (commands_.empty()) use(nullptr, nullptr);
  const auto base = static_cast<uint32_t>(vertices_.size());
  const glm::u8vec4 c = toColourBytes(colour);
  const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const auto& k : corners) {
    vertices_.push_back({centre + ax * (k.x * half.x) + ay * (k.y * half.y), k * localHalf, c, c, shape, extra});
  }
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  commands_.back().indexCount += 6;
}

// Draws only the part of a larger shape between lo and hi, both relative to the shape's centre.
// The pieces share that shape's local coordinates, so they join up as one figure.
void Batch2D::piece(glm::vec2 centre, glm::vec2 lo, glm::vec2 hi, glm::vec4 colour, glm::vec4 shape,
                    glm::vec4 extra) {
  quad(centre + (lo + hi) * 0.5f, {1, 0}, {0, 1}, (hi - lo) * 0.5f, (hi - lo) * 0.5f, colour, shape, extra);
  // quad() puts local coordinates around the piece's own centre; move them to the shape's.
  for (auto v = vertices_.end() - 4; v != vertices_.end(); ++v) v->local += (lo + hi) * 0.5f;
}

void Batch2D::rect(const Rect2D& r, glm::vec4 colour, float cornerRadius) {
  if (r.width <= 0 || r.height <= 0 || colour.a <= 0) return;
  const glm::vec2 half = r.size() * 0.5f;
  // The quad grows by kEdge while the shape data keeps the true half size, leaving room for the
  // smoothed edge outside the rectangle.
  quad(r.centre(), {1, 0}, {0, 1}, half + kEdge, half + kEdge, colour, {1, half.x, half.y, cornerRadius},
       glm::vec4(0.0f));
}

void Batch2D::rectOutline(const Rect2D& r, glm::vec4 colour, float thickness, float cornerRadius) {
  if (r.width <= 0 || r.height <= 0 || colour.a <= 0 || thickness <= 0) return;
  const glm::vec2 half = r.size() * 0.5f;
  const glm::vec4 shape(1, half.x, half.y, cornerRadius), extra(thickness, 0, 0, 0);
  // A frame covers nothing inside its band: four corners and four sides leave
  // the inside undrawn, which would otherwise be shaded and thrown away.
  const float corner = std::max(std::min(cornerRadius, std::min(half.x, half.y)), thickness) + kEdge;
  // When the corner squares would meet in the middle there is no inside to save, so a single quad
  // does. A 100 by 40 frame with radius 8 and thickness 2 has corners of 8 + 1 = 9, leaving an
  // inner half size of 41 by 11, and is split.
  if (half.x - corner <= 0 || half.y - corner <= 0) {
    quad(r.centre(), {1, 0}, {0, 1}, half + kEdge, half + kEdge, colour, shape, extra);
    return;
  }
  const glm::vec2 outer = half + kEdge, inner = half - corner;
  // Multiplying by -1 swaps which bound is smaller, hence the min and max for each corner.
  for (glm::vec2 s : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
    piece(r.centre(), glm::min(s * inner, s * outer), glm::max(s * inner, s * outer), colour, shape, extra);
  const float band = thickness + kEdge;  // from the outside edge inwards, with room for the inner edge
  // The sides stop at inner, where the corners begin, so no pixel is blended twice. In the 100 by
  // 40 example the first strip runs from y -21 to -17.
  piece(r.centre(), {-inner.x, -outer.y}, {inner.x, -half.y + band}, colour, shape, extra);
  piece(r.centre(), {-inner.x, half.y - band}, {inner.x, outer.y}, colour, shape, extra);
  piece(r.centre(), {-outer.x, -inner.y}, {-half.x + band, inner.y}, colour, shape, extra);
  piece(r.centre(), {half.x - band, -inner.y}, {outer.x, inner.y}, colour, shape, extra);
}

void Batch2D::circle(glm::vec2 centre, float radius, glm::vec4 colour) {
  if (radius <= 0 || colour.a <= 0) return;
  quad(centre, {1, 0}, {0, 1}, glm::vec2(radius + kEdge), glm::vec2(radius + kEdge), colour, {2, radius, radius, 0},
       {0, 0, kWholeDiscSpan, 0});
}

void Batch2D::ring(glm::vec2 centre, float radius, float thickness, glm::vec4 colour) {
  if (radius <= 0 || colour.a <= 0) return;
  // Same shape as circle(), except that a thickness above zero is passed in extra.
  quad(centre, {1, 0}, {0, 1}, glm::vec2(radius + kEdge), glm::vec2(radius + kEdge), colour, {2, radius, radius, 0},
       {std::max(thickness, 0.0f), 0, kWholeDiscSpan, 0});
}

void Batch2D::arc(glm::vec2 centre, float radius, float thickness, float startDegrees, float endDegrees,
                  glm::vec4 colour) {
  if (radius <= 0 || colour.a <= 0 || endDegrees <= startDegrees) return;
  const float start = glm::radians(startDegrees);
  // A full turn or more becomes the whole-disc span, so the ring has no seam where its ends meet.
  const float end = endDegrees - startDegrees >= 360.0f ? start + kWholeDiscSpan : glm::radians(endDegrees);
  quad(centre, {1, 0}, {0, 1}, glm::vec2(radius + kEdge), glm::vec2(radius + kEdge), colour, {2, radius, radius, 0},
       {std::max(thickness, 0.0f), start, end, 0});
}

void Batch2D::triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour) {
  if (colour.a <= 0) return;
  if (commands_.empty()) use(nullptr, nullptr);
  const auto base = static_cast<uint32_t>(vertices_.size());
  const glm::u8vec4 bytes = toColourBytes(colour);
  // The all-zero shape marks plain geometry: no local coordinates and no margin for a smoothed
  // edge.
  for (auto p : {a, b, c}) vertices_.push_back({p, glm::vec2(0.0f), bytes, bytes, glm::vec4(0.0f), glm::vec4(0.0f)});
  indices_.insert(indices_.end(), {base, base + 1, base + 2});
  commands_.back().indexCount += 3;
}

void Batch2D::line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 colour) {
  if (width <= 0 || colour.a <= 0) return;
  const glm::vec2 d = b - a;
  const float length = glm::length(d);
  // A line of no length has no direction; a fixed axis avoids dividing by zero and leaves a round
  // dot.
  const glm::vec2 ax = length > 1e-6f ? d / length : glm::vec2(1, 0);
  const glm::vec2 ay(-ax.y, ax.x);
  // Half the width is added at both ends for round caps. From (0,0) to (10,0) with width 4, half
  // is (7,2) and the corner radius 2.
  const glm::vec2 half(length * 0.5f + width * 0.5f, width * 0.5f);
  quad((a + b) * 0.5f, ax, ay, half + kEdge, half + kEdge, colour, {1, half.x, half.y, width * 0.5f},
       glm::vec4(0.0f));
}

void Batch2D::image(const Image& picture, const Rect2D& r, glm::vec4 tint, glm::vec4 uv) {
  if (r.width <= 0 || r.height <= 0 || tint.a <= 0 || picture.empty()) return;
  use(&picture, nullptr);
  const auto base = static_cast<uint32_t>(vertices_.size());
  const glm::u8vec4 c = toColourBytes(tint);
  const glm::vec4 shape(4, 0, 0, 0);
  // uv holds two opposite corners, x and y for the rectangle's origin, z and w for the far corner.
  vertices_.push_back({{r.x, r.y}, {uv.x, uv.y}, c, c, shape, glm::vec4(0.0f)});
  vertices_.push_back({{r.x + r.width, r.y}, {uv.z, uv.y}, c, c, shape, glm::vec4(0.0f)});
  vertices_.push_back({{r.x + r.width, r.y + r.height}, {uv.z, uv.w}, c, c, shape, glm::vec4(0.0f)});
  vertices_.push_back({{r.x, r.y + r.height}, {uv.x, uv.w}, c, c, shape, glm::vec4(0.0f)});
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  commands_.back().indexCount += 6;
}

glm::vec2 Batch2D::text(const Font& font, std::string_view utf8, const Rect2D& box, const TextStyle& style) {
  TextBoxOptions options{style.align, style.verticalAlign, style.wrap, style.lineSpacing};
  const TextLayout layout = font.layout(utf8, style.size, box.size(), options);
  // The measured size is returned even when nothing is drawn, and use() is not reached, so empty
  // text opens no command.
  if (layout.quads.empty() || (style.colour.a <= 0 && style.outlineColour.a <= 0)) return layout.size;
  use(nullptr, &font);
  const glm::u8vec4 fill = toColourBytes(style.colour);
  const glm::u8vec4 outline = toColourBytes(style.outlineColour);
  const glm::vec4 shape(3, 0, 0, 0);
  // With no outline the level stays 0 and the font is not asked.
  const glm::vec4 extra(0, style.outline > 0 ? font.outlineLevel(style.outline, style.size) : 0.0f, 0, 0);
  for (const auto& q : layout.quads) {
    const auto base = static_cast<uint32_t>(vertices_.size());
    const glm::vec2 p0 = box.min() + q.min, p1 = box.min() + q.max;
    vertices_.push_back({{p0.x, p0.y}, {q.uvMin.x, q.uvMin.y}, fill, outline, shape, extra});
    vertices_.push_back({{p1.x, p0.y}, {q.uvMax.x, q.uvMin.y}, fill, outline, shape, extra});
    vertices_.push_back({{p1.x, p1.y}, {q.uvMax.x, q.uvMax.y}, fill, outline, shape, extra});
    vertices_.push_back({{p0.x, p1.y}, {q.uvMin.x, q.uvMax.y}, fill, outline, shape, extra});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    commands_.back().indexCount += 6;
  }
  return layout.size;
}

}  // namespace outrider
