/*
 * Loads a TrueType font and lays out UTF-8 text as textured quads. Glyphs are rendered on first
 * use as distance fields at one base size, packed into a single atlas and cached, so one copy
 * serves any text size by scaling. Measuring and layout share the same line breaking, kerning and
 * advances, which keeps their widths in step; even measuring can add glyphs to the atlas.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>

#include <stb_truetype.h>

namespace outrider {

struct Font::Impl {
  // stbtt_fontinfo keeps a pointer into these bytes, so they must stay in place, unchanged, as
  // long as `info` is used.
  std::vector<unsigned char> file;
  stbtt_fontinfo info{};
  float unitsToBase = 1.0f;  // font units -> pixels at the base size
  int ascent = 0, descent = 0, lineGap = 0;
};

namespace {
std::atomic<uint64_t> fontIds{1};
}

// The atlas starts at zero, which reads as far outside a glyph. Ids count up across fonts, so no
// two in a run share one.
Font::Font() : impl_(std::make_unique<Impl>()), atlas_(size_t(kAtlasSize) * kAtlasSize, 0), id_(fontIds++) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read font " + path;
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  auto& impl = *font->impl_;
  impl.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(impl.file.data(), 0);
  if (impl.file.size() < 12 || offset < 0 || !stbtt_InitFont(&impl.info, impl.file.data(), offset)) {
    if (error) *error = "not a TrueType font: " + path;
    return nullptr;
  }
  impl.unitsToBase = stbtt_ScaleForMappingEmToPixels(&impl.info, kBaseSize);
  stbtt_GetFontVMetrics(&impl.info, &impl.ascent, &impl.descent, &impl.lineGap);
  return font;
}

std::shared_ptr<Font> Font::standard(bool bold) {
  static std::mutex mutex;
  static std::shared_ptr<Font> cache[2];
  // Remembers failures too: a missing file is tried once, and later calls return null without
  // touching the disk.
  static bool tried[2] = {false, false};
  std::lock_guard lock(mutex);
  const int i = bold ? 1 : 0;
  if (!tried[i]) {
    tried[i] = true;
    cache[i] = load(bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                         : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  }
  return cache[i];
}

float Font::ascent(float size) const { return float(impl_->ascent) * impl_->unitsToBase * size / kBaseSize; }
// TrueType gives the descent as a negative number below the baseline; the sign is flipped so
// heights can add ascent and descent.
float Font::descent(float size) const { return -float(impl_->descent) * impl_->unitsToBase * size / kBaseSize; }
float Font::lineHeight(float size) const {
  return float(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->unitsToBase * size / kBaseSize;
}

float Font::outlineLevel(float outline, float size) const {
  const float texels = outline * kBaseSize / std::max(size, 1e-3f);
  // 128 is the stored value at the glyph's edge, and it falls by kDistanceScale per texel
  // outwards. No outline gives 128/255, about 0.502. The floor keeps the level above zero, so
  // empty texels never count as outline.
  return std::max(0.02f, (128.0f - texels * kDistanceScale) / 255.0f);
}

// Decodes one code point and moves `i` past it; `i` must be inside the text on entry. Bytes C3 A9
// give 3 << 6 | 0x29 = 0xE9. A bad lead byte yields U+FFFD and is skipped, while a broken sequence
// stops before the offending byte, so that byte is decoded next.
uint32_t nextCodepoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i++);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0 || c >= 0xF8) return 0xFFFD;
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

const Font::Glyph& Font::glyph(uint32_t codepoint) const {
  auto found = glyphs_.find(codepoint);
  if (found != glyphs_.end()) return found->second;
  Glyph g;
  auto& info = impl_->info;
  int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
  // Characters the font lacks show its replacement glyph; space and control codes are left out of
  // this.
  if (index == 0 && codepoint != 0xFFFD && codepoint > 32) index = stbtt_FindGlyphIndex(&info, 0xFFFD);
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
  g.advance = float(advance) * impl_->unitsToBase;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* sdf = stbtt_GetGlyphSDF(&info, impl_->unitsToBase, index, kPadding, 128, kDistanceScale, &w, &h,
                                         &xoff, &yoff);
  if (sdf && w > 0 && h > 0) {
    // Shelf packing: glyphs fill a row from left to right, and a new row starts below the tallest
    // glyph of the last. A free texel between neighbours keeps filtering from mixing them: after a
    // 30-wide glyph at x = 1 the next goes to 32.
    if (shelf_.x + w + 1 > kAtlasSize) {
      shelf_ = {1, shelf_.y + shelfHeight_ + 1};
      shelfHeight_ = 0;
    }
    if (shelf_.y + h + 1 <= kAtlasSize) {
      for (int y = 0; y < h; ++y)
        std::copy_n(sdf + y * w, w, atlas_.begin() + (size_t(shelf_.y + y) * kAtlasSize + size_t(shelf_.x)));
      g.inAtlas = true;
      g.atlasPos = shelf_;
      g.extent = {w, h};
      g.offset = {xoff, yoff};
      shelf_.x += w + 1;
      shelfHeight_ = std::max(shelfHeight_, h);
      // Changes with every glyph copied in, so a holder of an older copy of the atlas can tell it
      // is out of date.
      ++atlasVersion_;
    }
  }
  if (sdf) stbtt_FreeSDF(sdf, nullptr);
  // A glyph that found no room is cached as well: it is not drawn or retried, but its advance
  // still moves the text on.
  return glyphs_.emplace(codepoint, g).first->second;
}

float Font::kern(uint32_t a, uint32_t b, float size) const {
  if (!impl_->info.kern && !impl_->info.gpos) return 0.0f;
  return float(stbtt_GetCodepointKernAdvance(&impl_->info, int(a), int(b))) * impl_->unitsToBase * size / kBaseSize;
}

float Font::lineWidth(std::string_view utf8, float size) const {
  const float scale = size / kBaseSize;
  float width = 0.0f;
  uint32_t previous = 0;
  for (size_t i = 0; i < utf8.size();) {
    const uint32_t cp = nextCodepoint(utf8, i);
    if (cp == '\n') break;
    if (previous) width += kern(previous, cp, size);
    width += glyph(cp).advance * scale;
    previous = cp;
  }
  return width;
}

// The returned views point into `text`, which must outlive them. There is at least one line, even
// for empty text, and a trailing newline adds an empty one.
std::vector<std::string_view> Font::breakLines(std::string_view text, float size, float wrapWidth) const {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (true) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    if (wrapWidth > 0.0f) {
      // Greedy: take words while they fit; a word longer than the box stands alone.
      while (lineWidth(line, size) > wrapWidth) {
        size_t cut = std::string_view::npos;
        for (size_t space = line.find(' '); space != std::string_view::npos; space = line.find(' ', space + 1)) {
          if (lineWidth(line.substr(0, space), size) > wrapWidth) break;
          // Keeps the last space whose text before it still fits. If "aa bb" fits but "aa bb cc"
          // does not, the cut is at 5, leaving "cc".
          cut = space;
        }
        // Not even the first word fits, so it gets a line to itself; with no space left, the rest
        // stays whole and sticks out.
        if (cut == std::string_view::npos) cut = line.find(' ');
        if (cut == std::string_view::npos) break;
        lines.push_back(line.substr(0, cut));
        line.remove_prefix(cut + 1);
      }
    }
    lines.push_back(line);
    if (end >= text.size()) break;
    start = end + 1;
  }
  return lines;
}

glm::vec2 Font::measure(std::string_view utf8, float size, float wrapWidth) const {
  const auto lines = breakLines(utf8, size, wrapWidth);
  float width = 0.0f;
  for (auto line : lines) width = std::max(width, lineWidth(line, size));
  // Only the steps between lines use the full line height: three lines take two steps plus one
  // ascent and one descent.
  const float height = float(lines.size() - 1) * lineHeight(size) + ascent(size) + descent(size);
  return {width, height};
}

// Places quads relative to the box's top left corner, y down. Text larger than the box is not cut
// off: when centred it sticks out equally on both sides.
TextLayout Font::layout(std::string_view utf8, float size, glm::vec2 box, const TextBoxOptions& options) const {
  TextLayout out;
  const auto lines = breakLines(utf8, size, options.wrap ? box.x : 0.0f);
  const float scale = size / kBaseSize;
  const float step = lineHeight(size) * options.lineSpacing;
  const float blockHeight = float(lines.size() - 1) * step + ascent(size) + descent(size);
  float top = 0.0f;
  // A 40-high block in a 100-high box starts at 30.
  if (options.verticalAlign == TextVAlign::Middle) top = (box.y - blockHeight) * 0.5f;
  if (options.verticalAlign == TextVAlign::Bottom) top = box.y - blockHeight;
  out.lines = static_cast<int>(lines.size());
  out.size.y = blockHeight;
  const float texel = 1.0f / float(kAtlasSize);
  for (size_t n = 0; n < lines.size(); ++n) {
    const float width = lineWidth(lines[n], size);
    out.size.x = std::max(out.size.x, width);
    float x = 0.0f;
    if (options.align == TextAlign::Centre) x = (box.x - width) * 0.5f;
    if (options.align == TextAlign::Right) x = box.x - width;
    const float baseline = top + ascent(size) + float(n) * step;
    uint32_t previous = 0;
    for (size_t i = 0; i < lines[n].size();) {
      const uint32_t cp = nextCodepoint(lines[n], i);
      if (previous) x += kern(previous, cp, size);
      const Glyph& g = glyph(cp);
      if (g.inAtlas && cp != ' ') {
        GlyphQuad q;
        // The offset runs from the pen position on the baseline to the bitmap's corner, in
        // base-size pixels, so it scales with the text just as the extent does.
        q.min = glm::vec2(x, baseline) + g.offset * scale;
        q.max = q.min + g.extent * scale;
        q.uvMin = glm::vec2(g.atlasPos) * texel;
        q.uvMax = (glm::vec2(g.atlasPos) + g.extent) * texel;
        out.quads.push_back(q);
      }
      // Runs for skipped glyphs too, so spaces still take up their width and x agrees with
      // lineWidth.
      x += g.advance * scale;
      previous = cp;
    }
  }
  return out;
}

}  // namespace outrider
