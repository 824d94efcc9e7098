#pragma once
// TrueType text (DejaVu by default) laid out on the CPU. Glyphs are kept as
// distance fields in one atlas, so any size and an outline come from the same
// picture; the GL side only uploads the atlas when it changes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace outrider {

enum class TextAlign { Left, Centre, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct GlyphQuad {
  glm::vec2 min{0.0f}, max{0.0f};      // box-relative, y down
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // in the atlas
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  glm::vec2 size{0.0f};  // extent of the laid-out lines
  int lines = 0;
};

struct TextBoxOptions {
  TextAlign align = TextAlign::Left;
  TextVAlign verticalAlign = TextVAlign::Top;
  bool wrap = false;         // break lines at spaces to fit the box width
  float lineSpacing = 1.0f;  // factor of the font's line height
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Null with a reason when the file is missing or not a font.
  static std::shared_ptr<Font> load(const std::string& path, std::string* error = nullptr);
  // DejaVu Sans (regular or bold) from fonts-dejavu-core, loaded once; null if not installed.
  static std::shared_ptr<Font> standard(bool bold = false);

  // Vertical metrics for a font size in pixels (the em size).
  float ascent(float size) const;
  float descent(float size) const;  // positive, below the baseline
  float lineHeight(float size) const;

  // Width of one line (no line breaks considered) and the size of a block of text.
  float lineWidth(std::string_view utf8, float size) const;
  glm::vec2 measure(std::string_view utf8, float size, float wrapWidth = 0.0f) const;
  // Places the text in a box of `box` size (top-left origin, y down).
  TextLayout layout(std::string_view utf8, float size, glm::vec2 box, const TextBoxOptions& options = {}) const;

  // Distance-field value (0..1) at `outline` pixels outside the glyph edge when
  // drawn at `size`; the shader paints the outline between it and the edge.
  float outlineLevel(float outline, float size) const;

  // The glyph atlas: one byte per texel, square, changes as new glyphs appear.
  int atlasSize() const { return kAtlasSize; }
  const std::vector<uint8_t>& atlas() const { return atlas_; }
  uint32_t atlasVersion() const { return atlasVersion_; }
  uint64_t id() const { return id_; }

  static constexpr int kAtlasSize = 1024;
  static constexpr float kBaseSize = 48.0f;   // em size the distance fields are made at
  static constexpr int kPadding = 8;          // texels of distance around each glyph
  static constexpr float kDistanceScale = 16.0f;  // field value per texel of distance

 private:
  Font();
  struct Glyph {
    bool inAtlas = false;
    float advance = 0.0f;     // at base size
    glm::vec2 offset{0.0f};   // top-left of the bitmap from the pen, base size, y down
    glm::vec2 extent{0.0f};   // bitmap size in texels
    glm::ivec2 atlasPos{0};
  };
  const Glyph& glyph(uint32_t codepoint) const;
  std::vector<std::string_view> breakLines(std::string_view utf8, float size, float wrapWidth) const;
  float kern(uint32_t a, uint32_t b, float size) const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
  mutable std::unordered_map<uint32_t, Glyph> glyphs_;
  mutable std::vector<uint8_t> atlas_;
  mutable uint32_t atlasVersion_ = 0;
  mutable glm::ivec2 shelf_{1, 1};  // next free spot
  mutable int shelfHeight_ = 0;
  uint64_t id_;
};

// Decodes one code point from UTF-8 at `i`, advancing it; bad bytes give U+FFFD.
uint32_t nextCodepoint(std::string_view text, size_t& i);

}  // namespace outrider
