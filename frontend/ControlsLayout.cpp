/*
 * Reads a set of control rectangles from JSON and writes it back, judges whether the set fits the
 * reference screen, and converts between rectangles and anchored placements. read() fills a layout
 * and then lets problem() judge the whole of it, so text that parses can still be refused.
 * allows() asks the same size and overlap questions about one control among the others, and held()
 * repeats it along a path to stop a drag at an obstacle. set() checks nothing, so a layout built
 * that way may be unfit until problem() has been asked.
 */
#include "frontend/ControlsLayout.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/ui/RectPlacement.h"

namespace outrider {

namespace {

// Strict comparisons let buttons sit flush: one spanning x 0 to 100 does not overlap one that
// starts at 100.
bool overlap(const Rect2D& a, const Rect2D& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

constexpr double kLargestNumber = 1e6;

Rect2D lerp(const Rect2D& from, const Rect2D& to, float t) {
  auto mix = [t](float a, float b) { return a + (b - a) * t; };
  return {mix(from.x, to.x), mix(from.y, to.y), mix(from.width, to.width), mix(from.height, to.height)};
}

// Walks from `from` to `to` a pixel at a time and stops before the first step
// that is not allowed.
template <typename Allowed>
Rect2D march(const Rect2D& from, const Rect2D& to, Allowed allowed) {
  // The largest change among the four values sets the step count, so none of them moves more than
  // a pixel per step: x moving 30 and width 10 gives 30 steps.
  const float span = std::max({std::abs(to.x - from.x), std::abs(to.y - from.y), std::abs(to.width - from.width),
                               std::abs(to.height - from.height)});
  // The cap bounds the work for far-off targets, whose steps then grow longer than a pixel. With
  // no distance to cover there are no steps, so the division in the loop is never reached and
  // `from` comes back.
  const int steps = static_cast<int>(std::ceil(std::min(span, 4096.0f)));
  Rect2D reached = from;
  for (int i = 1; i <= steps; ++i) {
    const Rect2D next = lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
    if (!allowed(next)) break;
    reached = next;
  }
  return reached;
}

}  // namespace

bool ControlsLayout::isControl(std::string_view typeName) {
  return std::find(kControls.begin(), kControls.end(), typeName) != kControls.end();
}

std::optional<ControlsLayout> ControlsLayout::read(std::string_view text, std::string& problem) {
  // The last argument turns exceptions off, so malformed text arrives as a discarded value and is
  // refused below.
  const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
  if (data.is_discarded() || !data.is_object()) {
    problem = "it is not a JSON object";
    return std::nullopt;
  }
  ControlsLayout layout;
  for (const auto& [control, value] : data.items()) {
    if (!isControl(control)) {
      problem = "'" + control + "' is not a control of the HUD";
      return std::nullopt;
    }
    // Bounded before they become floats: a hand-edited 1e300 must not overflow one.
    const bool fourNumbers = value.is_array() && value.size() == 4 &&
                             std::all_of(value.begin(), value.end(), [](const nlohmann::json& v) {
                               return v.is_number() && std::abs(v.get<double>()) <= kLargestNumber;
                             });
    if (!fourNumbers) {
      problem = "'" + control + "' is not [x, y, width, height]";
      return std::nullopt;
    }
    layout.set(control, {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()});
  }
  // Missing controls, sizes and overlaps can only be judged once every entry is in; the loop sees
  // just the names the text contains.
  problem = layout.problem();
  if (!problem.empty()) return std::nullopt;
  return layout;
}

std::string ControlsLayout::write() const {
  nlohmann::json data = nlohmann::json::object();
  // Four numbers in braces become a JSON array, the form read() expects.
  for (const auto& [control, rect] : rects_) data[control] = {rect.x, rect.y, rect.width, rect.height};
  return data.dump();
}

// The pointer leads into the map: a later set() of the same control changes what it shows, and it
// must not outlive the layout.
const Rect2D* ControlsLayout::find(std::string_view control) const {
  auto found = rects_.find(control);
  return found == rects_.end() ? nullptr : &found->second;
}

// The limits themselves are allowed: a side of exactly 80 or 400 passes, as does a bottom edge at
// 720. With y 530 and height 200 the bottom is 730, which is off the screen.
std::string ControlsLayout::sizeProblem(std::string_view control, const Rect2D& rect) const {
  const std::string name(control);
  if (rect.width < kMinSide || rect.height < kMinSide) return name + " is smaller than 80 px";
  if (rect.width > kMaxSide || rect.height > kMaxSide) return name + " is larger than 400 px";
  if (rect.y < kTopRow) return name + " covers the top row of the HUD";
  if (rect.x < 0.0f || rect.x + rect.width > kScreenWidth || rect.y + rect.height > kScreenHeight)
    return name + " is off the screen";
  return {};
}

std::string ControlsLayout::problem() const {
  for (std::string_view control : kControls)
    if (!find(control)) return std::string(control) + " is missing";
  for (const auto& [control, rect] : rects_) {
    if (std::string size = sizeProblem(control, rect); !size.empty()) return size;
    // Comparing the names visits each pair once and keeps a control from being tested against
    // itself.
    for (const auto& [other, otherRect] : rects_)
      if (control < other && overlap(rect, otherRect)) return control + " overlaps " + other;
  }
  return {};
}

bool ControlsLayout::allows(std::string_view control, const Rect2D& rect) const {
  if (!sizeProblem(control, rect).empty()) return false;
  // The control's own stored rectangle is skipped, so it may move to a place that partly covers
  // the one it leaves.
  for (const auto& [other, otherRect] : rects_)
    if (other != control && overlap(rect, otherRect)) return false;
  return true;
}

Rect2D ControlsLayout::held(std::string_view control, const Rect2D& wanted) const {
  const Rect2D* now = find(control);
  // A control the layout does not hold has no starting place, so the wanted one is returned
  // unchecked.
  if (!now) return wanted;
  // A free place is taken at once, even past another button; only a place
  // that is taken holds the button at the first limit on the way there.
  if (allows(control, wanted) || !allows(control, *now)) return allows(control, wanted) ? wanted : *now;
  auto allowed = [&](const Rect2D& r) { return allows(control, r); };
  // Across first, then up and down, so a button pushed into a corner still
  // slides along the edge it meets.
  Rect2D across = *now;
  across.x = wanted.x;
  across.width = wanted.width;
  // Take a 100x100 button at (200, 300), wanted at (300, 400), with a 100x200 button at (350,
  // 250). Moving across stops at x 250, where the edges touch; moving down then runs freely to
  // (250, 400).
  const Rect2D reached = march(*now, across, allowed);
  Rect2D down = reached;
  down.y = wanted.y;
  down.height = wanted.height;
  return march(reached, down, allowed);
}

Rect2D ControlsLayout::referenceRect(const RectPlacement& placement) {
  return placement.place({0.0f, 0.0f, kScreenWidth, kScreenHeight});
}

void ControlsLayout::placeAt(RectPlacement& placement, const Rect2D& rect) {
  // The anchors' span is kept; only what is added to it changes.
  const glm::vec2 screen(kScreenWidth, kScreenHeight);
  // Size is stored as the excess over the anchors' span, and position as the pivot's offset from
  // the same point of that span. With anchors and pivot all at (1, 1), [1078, 488, 170, 200] gives
  // size (170, 200) and position (-32, -32).
  const glm::vec2 low = placement.effectiveAnchorMin() * screen;
  const glm::vec2 high = placement.effectiveAnchorMax() * screen;
  const glm::vec2 pivot = placement.effectivePivot();
  placement.size = rect.size() - (high - low);
  placement.position = rect.min() + rect.size() * pivot - (low + (high - low) * pivot);
}

void ControlsLayout::anchorAt(RectPlacement& placement, const Rect2D& rect) {
  const glm::vec2 centre = rect.centre();
  const bool left = centre.x < kScreenWidth * 0.5f, top = centre.y < kScreenHeight * 0.5f;
  if (top)
    placement.anchor = left ? Anchor::TopLeft : Anchor::TopRight;
  else
    placement.anchor = left ? Anchor::BottomLeft : Anchor::BottomRight;
  // The anchor has to be chosen first, because placeAt() works out size and position from the
  // anchors in force.
  placeAt(placement, rect);
}

}  // namespace outrider
