// Text layout and the 2D batch on the CPU (what headless layouts rely on),
// then drawn offscreen.

#include <gtest/gtest.h>

#include "GlFixture.h"
#include "platform/render/Batch2D.h"
#include "platform/render/FlatShading.h"
#include "platform/render/Font.h"

namespace outrider {
namespace {

using testing::near;

// Tests text and 2D drawing from the bytes of a string to the pixels of a frame. Decoding, layout
// and the grouping of batch commands are checked on the CPU; the later tests fill a batch, draw it
// between beginFrame and readPixels, and compare single pixels with the colours expected there.
// Tests that need text get the standard font here and assert it before use, since a failed
// expectation alone would let them run on with a null pointer.
std::shared_ptr<Font> font() {
  auto f = Font::standard();
  EXPECT_TRUE(f) << "DejaVu Sans (fonts-dejavu-core) is not installed";
  return f;
}

TEST(Utf8, DecodesCodePointsAndReplacesBadBytes) {
  struct Case {
    std::string text;
    std::vector<uint32_t> expected;
  };
  // The two-byte case joins 3 and 0x29 as 3 * 64 + 41 = 0xE9. A sequence cut short gives one
  // replacement character, and a stray continuation byte must not swallow the letter after it.
  for (const Case& c : {Case{"Ab", {'A', 'b'}}, Case{"\xC3\xA9", {0xE9}}, Case{"\xE2\x82\xAC", {0x20AC}},
                        Case{"\xF0\x9F\x8F\x8D", {0x1F3CD}}, Case{"\xC3", {0xFFFD}}, Case{"\x80x", {0xFFFD, 'x'}}}) {
    std::vector<uint32_t> got;
    // The call moves the index itself, so it has to advance on bad bytes too or this loop would
    // not end.
    for (size_t i = 0; i < c.text.size();) got.push_back(nextCodepoint(c.text, i));
    EXPECT_EQ(got, c.expected) << c.text;
  }
}

TEST(TextLayout, MeasuresAlignsAndWraps) {
  auto f = font();
  ASSERT_TRUE(f);
  const float w28 = f->lineWidth("SCORE 120", 28), w56 = f->lineWidth("SCORE 120", 56);
  EXPECT_GT(w28, 100.0f);
  EXPECT_NEAR(w56, 2 * w28, 0.5f);
  EXPECT_LT(f->lineWidth("iii", 28), f->lineWidth("WWW", 28));

  const glm::vec2 box(400, 100);
  // Returns the left edge of the first glyph's quad, which need not sit exactly at the start of
  // the line; hence the tolerance of 4 in the checks below.
  auto firstX = [&](TextAlign align) {
    TextBoxOptions o;
    o.align = align;
    return f->layout("GO", 28, box, o).quads.front().min.x;
  };
  const float width = f->lineWidth("GO", 28);
  EXPECT_NEAR(firstX(TextAlign::Left), 0.0f, 4.0f);
  EXPECT_NEAR(firstX(TextAlign::Centre), (box.x - width) / 2, 4.0f);
  EXPECT_NEAR(firstX(TextAlign::Right), box.x - width, 4.0f);

  TextBoxOptions middle;
  middle.verticalAlign = TextVAlign::Middle;
  const TextLayout centred = f->layout("0", 40, box, middle);
  const float glyphMid = (centred.quads.front().min.y + centred.quads.front().max.y) / 2;
  EXPECT_NEAR(glyphMid, box.y / 2, 6.0f);

  TextBoxOptions wrap;
  wrap.wrap = true;
  const TextLayout wrapped = f->layout("one two three four five six", 28, {150, 300}, wrap);
  EXPECT_GE(wrapped.lines, 3);
  EXPECT_LE(wrapped.size.x, 150.0f);
  EXPECT_EQ(f->layout("a\nb\nc", 28, box).lines, 3);
  EXPECT_NEAR(f->measure("a\nb", 28).y - f->measure("a", 28).y, f->lineHeight(28), 0.01f);
  // Empty text has no first quad, so front() may not be called on such a layout.
  EXPECT_EQ(f->layout("", 28, box).quads.size(), 0u);
}

TEST(TextLayout, AMissingFontFileIsReported) {
  std::string error;
  EXPECT_EQ(Font::load("/nonexistent/font.ttf", &error), nullptr);
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

TEST(Batch2D, GroupsDrawsByTextureAndClip) {
  auto f = font();
  ASSERT_TRUE(f);
  Image picture(4, 4);
  Batch2D batch;
  batch.rect({0, 0, 10, 10}, {1, 0, 0, 1}, 3);
  batch.circle({5, 5}, 4, {0, 1, 0, 1});
  batch.text(*f, "Hi", {0, 0, 100, 40}, {});
  batch.text(*f, "there", {0, 40, 100, 40}, {});
  // The command keeps the address of the picture, as it does the font's, so both must outlive the
  // batch.
  batch.image(picture, {0, 0, 8, 8});
  batch.pushClip({0, 0, 50, 50});
  batch.rect({0, 0, 100, 100}, {1, 1, 1, 1});
  batch.popClip();
  batch.icon(Icon::Pause, {0, 0, 48, 48}, {1, 1, 1, 1});
  batch.rect({0, 0, 0, 10}, {1, 1, 1, 1});  // empty: nothing
  const auto& commands = batch.commands();
  // Expected order: shapes and both texts in one command, the picture, the clipped rectangle, then
  // the icon, which needs a new command because the clip has ended.
  ASSERT_GE(commands.size(), 4u);
  EXPECT_EQ(commands[0].font, f.get()) << "plain shapes share the text's command";
  EXPECT_EQ(commands[1].image, &picture);
  EXPECT_TRUE(commands[2].clipped);
  EXPECT_FALSE(commands.back().clipped);
  uint32_t total = 0;
  for (const auto& c : commands) total += c.indexCount;
  // The commands together must account for the whole index list, so no geometry is left undrawn or
  // counted twice.
  EXPECT_EQ(total, batch.indices().size());
  for (uint32_t i : batch.indices()) EXPECT_LT(i, batch.vertices().size());
}

TEST(Batch2D, SplitsACommandIntoRunsOfOneShadingInOrder) {
  auto f = font();
  ASSERT_TRUE(f);
  Batch2D batch;
  batch.rect({0, 0, 10, 10}, {1, 1, 1, 1}, 3);
  batch.triangle({0, 0}, {4, 0}, {0, 4}, {1, 1, 1, 1});
  batch.ring({5, 5}, 4, 1, {1, 1, 1, 1});
  batch.arc({5, 5}, 4, 1, 0, 90, {1, 1, 1, 1});
  batch.arc({5, 5}, 4, 1, 0, 360, {1, 1, 1, 1});  // a whole turn is a ring
  batch.text(*f, "A", {0, 0, 100, 40}, {});
  batch.rect({0, 0, 10, 10}, {1, 1, 1, 1});
  ASSERT_EQ(batch.commands().size(), 1u) << "the text takes over the shapes' command";
  std::vector<FlatRun> runs;
  splitByShading(batch, batch.commands()[0], runs);
  using enum FlatShading;
  // Seven draws make five runs: rectangle, triangle and ring join into the first, the quarter arc
  // stands alone, and the full turn counts as a shape. The last rectangle cannot join the earlier
  // shapes without being drawn before the glyph.
  const std::vector<FlatShading> expected = {Shapes, Arc, Shapes, Glyph, Shapes};
  ASSERT_EQ(runs.size(), expected.size());
  uint32_t next = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].shading, expected[i]) << "run " << i;
    EXPECT_EQ(runs[i].firstIndex, next) << "runs follow each other, nothing skipped or drawn twice";
    next += runs[i].indexCount;
  }
  EXPECT_EQ(next, batch.commands()[0].indexCount);
}

class Draw2D : public testing::GlTest {};

TEST_F(Draw2D, ArcsTrianglesAndImagesKeepTheirOrderAcrossShadings) {
  Image picture(2, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) picture.setPixel(x, y, {0, 255, 255, 255});
  Batch2D batch;
  // Thickness 0 fills the sector to its centre. Pixel 80,80 is about 28 from the centre at 45
  // degrees, so it is red, while 40,80 lies between 90 and 180 degrees.
  batch.arc({60, 60}, 40, 0, 0, 90, {1, 0, 0, 1});  // the lower right quarter on screen
  batch.triangle({100, 100}, {200, 100}, {100, 200}, {0, 1, 0, 1});
  batch.rect({50, 50, 20, 20}, {0, 0, 1, 1});  // over the arc's centre
  batch.image(picture, {220, 20, 40, 40});
  const glm::ivec2 size = testing::offscreenDisplaySize();
  renderer->beginFrame(size);
  renderer->drawBatch(batch, renderer->screenTransform());
  const Image frame = renderer->readPixels();
  EXPECT_TRUE(near(frame.pixel(80, 80), {255, 0, 0}, 2)) << "inside the arc's quarter";
  EXPECT_TRUE(near(frame.pixel(40, 80), {0, 0, 0}, 2)) << "outside its span";
  EXPECT_TRUE(near(frame.pixel(65, 65), {0, 0, 255}, 2)) << "the later rectangle lies over the arc";
  EXPECT_TRUE(near(frame.pixel(120, 120), {0, 255, 0}, 2));
  EXPECT_TRUE(near(frame.pixel(240, 40), {0, 255, 255}, 2));
}

TEST_F(Draw2D, ShapesAndTextLandWhereTheyWereDrawn) {
  auto f = font();
  ASSERT_TRUE(f);
  Batch2D batch;
  batch.rect({10, 10, 60, 40}, {1, 0, 0, 1}, 8);
  batch.circle({150, 30}, 20, {0, 0, 1, 1});
  batch.ring({220, 30}, 20, 4, {0, 1, 0, 1});
  TextStyle style;
  style.size = 48;
  style.outline = 3;
  batch.text(*f, "I", {20, 100, 100, 100}, style);
  batch.pushClip({0, 200, 40, 40});
  batch.rect({0, 200, 320, 40}, {1, 1, 0, 1});
  batch.popClip();
  const glm::ivec2 size = testing::offscreenDisplaySize();
  renderer->beginFrame(size);
  renderer->drawBatch(batch, renderer->screenTransform());
  const Image frame = renderer->readPixels();
  EXPECT_TRUE(near(frame.pixel(40, 30), {255, 0, 0}, 2));
  // The corner's circle has its centre at 18,18 and a radius of 8. The middle of this pixel is
  // about 9.2 away, just outside, so some smoothing is tolerated.
  EXPECT_TRUE(near(frame.pixel(11, 11), {0, 0, 0}, 60)) << "rounded corner left out";
  EXPECT_TRUE(near(frame.pixel(150, 30), {0, 0, 255}, 2));
  EXPECT_TRUE(near(frame.pixel(220, 30), {0, 0, 0}, 2)) << "a ring is hollow";
  // 18 from the centre is the middle of the band, which runs from 16 to 20.
  EXPECT_TRUE(near(frame.pixel(238, 30), {0, 255, 0}, 40));
  EXPECT_TRUE(near(frame.pixel(20, 220), {255, 255, 0}, 2));
  EXPECT_TRUE(near(frame.pixel(60, 220), {0, 0, 0}, 2)) << "clipped";
  // The "I": white stem with a dark outline either side, at the left of its box.
  int white = 0, outlined = 0;
  for (int x = 18; x < 60; ++x) {
    const auto p = frame.pixel(x, 130);
    if (p.r > 240 && p.g > 240) ++white;
    if (p.r < 30 && x > 18) ++outlined;
  }
  EXPECT_GE(white, 3);
  EXPECT_GE(outlined, 2);
}

// Frames are drawn as corners and sides around an undrawn inside; every case
// must still paint its whole band once (half-transparent, so a pixel painted
// twice shows), round its corners and stay hollow.
struct FrameCase {
  const char* name;
  Rect2D box;
  float thickness, radius;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the raw bytes of the struct.
void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

// GlTest is already a test fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class DrawnFrames : public testing::GlTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(DrawnFrames, PaintTheirBandAndLeaveTheInsideEmpty) {
  const FrameCase c = GetParam();
  Batch2D batch;
  // Half-transparent white over black gives about 128. A second coat would give about 191, far
  // beyond the tolerance of 8.
  batch.rectOutline(c.box, {1, 1, 1, 0.5f}, c.thickness, c.radius);
  const glm::vec2 centre = c.box.centre();
  const glm::ivec2 size = testing::offscreenDisplaySize();
  renderer->beginFrame(size);
  renderer->drawBatch(batch, renderer->screenTransform());
  const Image frame = renderer->readPixels();
  auto at = [&](float x, float y) { return frame.pixel(int(std::floor(x)), int(std::floor(y))); };
  const float x0 = c.box.x, y0 = c.box.y, x1 = c.box.x + c.box.width, y1 = c.box.y + c.box.height;
  const float mid = c.thickness * 0.5f;
  for (glm::vec2 p : {glm::vec2(centre.x, y0 + mid), glm::vec2(centre.x, y1 - mid), glm::vec2(x0 + mid, centre.y),
                      glm::vec2(x1 - mid, centre.y), glm::vec2(x0 + mid, centre.y + c.box.height * 0.2f),
                      glm::vec2(centre.x + c.box.width * 0.3f, y1 - mid)})
    EXPECT_TRUE(near(at(p.x, p.y), {128, 128, 128}, 8)) << "band at " << p.x << "," << p.y;
  // Only here does the band fill its corner as a square. With radius 16 and thickness 4 the point
  // 3,3 from the corner lies outside the rounding, so the check would fail on a correct frame.
  if (c.radius <= c.thickness) {
    const float in = c.thickness * 0.75f;  // where the top side and the left side meet
    EXPECT_TRUE(near(at(x0 + in, y0 + in), {128, 128, 128}, 8)) << "corner of the band painted once";
  }
  for (glm::vec2 p : {centre, glm::vec2(x0 + c.thickness + 2, centre.y), glm::vec2(centre.x, y1 - c.thickness - 2),
                      glm::vec2(x0 - 2, centre.y), glm::vec2(centre.x, y1 + 2)})
    EXPECT_TRUE(near(at(p.x, p.y), {0, 0, 0}, 8)) << "empty at " << p.x << "," << p.y;
  const auto corner = at(x0 + 0.5f, y0 + 0.5f);
  // With radius 4 the pixel's middle is about 4.95 from the corner's centre, so it is already
  // outside.
  if (c.radius >= 4) EXPECT_TRUE(near(corner, {0, 0, 0}, 60)) << "rounded corner left out";
  else EXPECT_TRUE(near(corner, {128, 128, 128}, 8)) << "square corner painted";
  // Along the diagonal into the rounded corner, the band is met before the inside.
  const float d = c.radius * (1.0f - 0.70710678f) + mid * 0.70710678f;
  EXPECT_TRUE(near(at(x1 - d, y1 - d), {128, 128, 128}, 24)) << "band through the corner";
}

// The cases cover a radius above, below and equal to the thickness, and none at all. The names
// become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Batch2D, DrawnFrames,
    ::testing::Values(FrameCase{"ButtonFrame", {10, 10, 150, 90}, 4, 16},
                      FrameCase{"ThickerThanItsCorner", {10, 130, 140, 70}, 12, 4},
                      FrameCase{"SquareHairline", {180, 10, 50, 120}, 2, 0},
                      FrameCase{"AsRoundAsItIsThick", {180, 150, 120, 80}, 10, 10}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace outrider
