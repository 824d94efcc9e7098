/*
 * Turns the objects under a canvas into a flat list of placed elements, and uses that list both to
 * draw and to find what a pointer hits. The walk puts parents before children, so drawing runs
 * forwards through the list and hit testing backwards. Each element carries a matrix to canvas
 * units; screen canvases are then scaled to pixels, while world canvases go through the object's
 * transform and the camera. The constructor hooks the service to the renderer and the input
 * service, whose drawing and pointer calls then lead into these layouts.
 */
#include "platform/ui/UiService.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputService.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace outrider {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

glm::mat3 translation(glm::vec2 offset) {
  glm::mat3 m(1.0f);
  // glm matrices are indexed by column, so the offset goes in the third column.
  m[2] = glm::vec3(offset, 1.0f);
  return m;
}

glm::mat3 scaling(glm::vec2 scale) {
  glm::mat3 m(1.0f);
  m[0][0] = scale.x;
  m[1][1] = scale.y;
  return m;
}

// Positive degrees turn counter-clockwise as seen on the screen (y runs down).
glm::mat3 rotation(float degrees) {
  const float c = std::cos(degrees * kRadiansPerDegree), s = std::sin(degrees * kRadiansPerDegree);
  glm::mat3 m(1.0f);
  // With y running down, the sine signs are the reverse of the usual ones: at 90 degrees the point
  // (1, 0) goes to (0, -1), which is up on the screen.
  m[0] = glm::vec3(c, -s, 0.0f);
  m[1] = glm::vec3(s, c, 0.0f);
  return m;
}

glm::vec2 apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

// Lifts a flat matrix to the 4x4 form that drawBatch takes: the offset moves from the third column
// to the fourth, and z passes through unchanged.
glm::mat4 widen(const glm::mat3& m) {
  glm::mat4 out(1.0f);
  out[0][0] = m[0][0];
  out[0][1] = m[0][1];
  out[1][0] = m[1][0];
  out[1][1] = m[1][1];
  out[3][0] = m[2][0];
  out[3][1] = m[2][1];
  return out;
}

// What partsOf finds on one object. A pointer stays null when no live component fills that place.
struct Parts {
  const RectPlacement* placement = nullptr;
  const UiImage* image = nullptr;
  const Text* text = nullptr;
  const Button* button = nullptr;
  const Slider* slider = nullptr;
  const ControlLook* look = nullptr;  // of a component other than a button
  bool other = false;  // a component that does more than draw
};

// The look of a component that has one of its own. Whether a type has one
// is found once per type: the walk meets these components at every pointer.
const ControlLook* controlLookOf(const Component& component) {
  enum : char { kUnknown, kNone, kHasLook };
  static std::vector<char> known;  // by ComponentType::index()
  const size_t index = component.type().index();
  if (index >= known.size()) known.resize(index + 1, kUnknown);
  // Only the answer "none" saves the cast. A type known to have a look is still cast each time,
  // because ControlLook is a base separate from Component and its pointer has to be found for this
  // object.
  if (known[index] == kNone) return nullptr;
  const auto* look = dynamic_cast<const ControlLook*>(&component);
  known[index] = look ? kHasLook : kNone;
  return look;
}

// One pass over an object's components, by exact type: this runs for every
// element at every pointer event and every frame drawn.
Parts partsOf(const SceneObject& object) {
  auto& registry = ComponentRegistry::instance();
  // The types are looked up on the first call only, so the loop below compares plain pointers, and
  // a match makes the static_cast valid.
  static const ComponentType* const canvasType = &registry.typeOf<Canvas>();
  static const ComponentType* const placementType = &registry.typeOf<RectPlacement>();
  static const ComponentType* const imageType = &registry.typeOf<UiImage>();
  static const ComponentType* const textType = &registry.typeOf<Text>();
  static const ComponentType* const buttonType = &registry.typeOf<Button>();
  static const ComponentType* const sliderType = &registry.typeOf<Slider>();
  Parts parts;
  for (const auto& owned : object.components()) {
    const Component* c = owned.get();
    if (!c->isLive()) continue;
    const ComponentType* type = &c->type();
    if (type == placementType) {
      // The first live component of each kind is kept; later ones of the same kind are passed
      // over.
      if (!parts.placement) parts.placement = static_cast<const RectPlacement*>(c);
    } else if (type == imageType) {
      if (!parts.image) parts.image = static_cast<const UiImage*>(c);
    } else if (type == textType) {
      if (!parts.text) parts.text = static_cast<const Text*>(c);
    } else if (type == buttonType) {
      if (!parts.button) parts.button = static_cast<const Button*>(c);
      parts.other = true;
    } else if (type == sliderType) {
      if (!parts.slider) parts.slider = static_cast<const Slider*>(c);
      parts.other = true;
    } else if (type != canvasType) {
      // A component of any type not named above makes the object a receiver of pointers; a canvas
      // alone does not.
      parts.other = true;
      if (!parts.look) parts.look = controlLookOf(*c);
    }
  }
  return parts;
}

// The hit element, or its nearest parent below the canvas that does more than draw.
SceneObject* receiverFor(const std::vector<UiPlacement>& placed, int hit) {
  // Parents are indices into the same list, and the canvas's own object has -1, which ends the
  // climb.
  for (int at = hit; at >= 0; at = placed[at].parent)
    if (placed[at].receivesPointer) return placed[at].object;
  // No parent takes the pointer, so the element itself is returned: a plain panel still covers
  // what lies under it.
  return placed[hit].object;
}

bool matchesControl(const SceneObject& object, std::string_view name) {
  if (object.name() == name) return true;
  // Part of a path counts only from a slash onwards: "Menu/Play" matches "Root/Menu/Play" but not
  // "Root/SubMenu/Play". The size test keeps the index of the character before the match from
  // running below zero.
  const std::string path = object.path();
  if (path == name || (path.size() > name.size() && path.ends_with(name) && path[path.size() - name.size() - 1] == '/'))
    return true;
  for (Component* c : object.findAll<Component>()) {
    if (c->typeName() == name) return true;
    if (auto* button = dynamic_cast<Button*>(c))
      for (const auto& binding : button->onClick)
        if (binding.describe() == name ||
            (binding.target && binding.target->name() + "." + binding.op == name))
          return true;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------- placements

glm::vec2 UiPlacement::centre() const { return apply(toCanvas, rect.centre()); }

Rect2D UiPlacement::bounds() const {
  // Starts inside out, so the first corner sets both ends. All four corners are needed because a
  // turn can make any of them the outermost: 100 by 20 turned by 90 degrees gives bounds of 20 by
  // 100.
  glm::vec2 low(INFINITY), high(-INFINITY);
  for (glm::vec2 corner : {rect.min(), glm::vec2(rect.x + rect.width, rect.y), glm::vec2(rect.x, rect.y + rect.height),
                           rect.min() + rect.size()}) {
    const glm::vec2 p = apply(toCanvas, corner);
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

std::optional<glm::vec2> UiPlacement::toLocal(glm::vec2 canvasPoint) const {
  if (toCanvas[0][1] == 0.0f && toCanvas[1][0] == 0.0f) {  // neither turned nor sheared: the usual case
    const glm::vec2 scale(toCanvas[0][0], toCanvas[1][1]);
    // An element scaled to nothing on either axis has no way back to its own frame, so contains
    // answers false and it cannot be hit.
    if (scale.x == 0.0f || scale.y == 0.0f) return std::nullopt;
    return (canvasPoint - glm::vec2(toCanvas[2])) / scale;
  }
  if (std::abs(glm::determinant(toCanvas)) < 1e-9f) return std::nullopt;
  return apply(glm::inverse(toCanvas), canvasPoint);
}

// Compares in the element's own frame, so a turned element is hit by its real outline and not by
// its wider bounds. Points on the edges count as inside.
bool UiPlacement::contains(glm::vec2 canvasPoint) const {
  const auto local = toLocal(canvasPoint);
  return local && local->x >= rect.x && local->y >= rect.y && local->x <= rect.x + rect.width &&
         local->y <= rect.y + rect.height;
}

// ---------------------------------------------------------------- the service

UiService::UiService(Runtime& runtime)
    : RuntimeService(runtime, ServiceSlot::Interface), renderer_(runtime.service<Renderer>()), input_(runtime.service<InputService>()) {
  renderer_.addOverlay(*this);
  input_.addLayer(*this);
  // The function holds the renderer rather than this service, and reads the size whenever it is
  // called, so a resized window is followed.
  input_.setScreenSizeSource([&renderer = renderer_] { return renderer.screenSize(); });
}

// The renderer and the input service were made before this service, so the
// runtime has already taken them down by now: nothing to unhook.
UiService::~UiService() = default;

ScreenSpace UiService::screen() const {
  ScreenSpace space;
  // Keeps each side at one pixel or more, even when the renderer reports zero.
  space.size = glm::vec2(glm::max(renderer_.screenSize(), glm::ivec2(1)));
  return space;
}

std::vector<Canvas*> UiService::canvases(bool world) const {
  std::vector<Canvas*> found;
  for (Canvas* canvas : runtime().componentsOf<Canvas>()) {
    if (!canvas->isLive() || (canvas->mode == CanvasMode::World) != world) continue;
    // A nested canvas is walked as part of the outer one, so listing it here as well would draw it
    // twice.
    if (SceneObject* parent = canvas->object().parent(); parent && parent->findAbove<Canvas>()) continue;
    found.push_back(canvas);
  }
  // A stable sort keeps canvases of equal sortOrder in the order the runtime gave them.
  std::stable_sort(found.begin(), found.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return found;
}

// Adds the object and then its children, depth first, handing each child this object's rectangle,
// matrix and look. An object that is out of play or destroyed leaves out everything below it too.
void UiService::walk(SceneObject& object, Canvas& canvas, const Rect2D& parentRect, const glm::mat3& parentMatrix,
                     UiLook look, int parent, std::vector<UiPlacement>& out) const {
  if (!object.isInPlay() || object.isDestroyed()) return;
  const Parts parts = partsOf(object);
  Rect2D rect = parentRect;
  glm::mat3 matrix = parentMatrix;
  // The canvas's own object keeps the full rectangle and the matrix it was given. Its transform is
  // not applied here; for world canvases drawInWorld does that.
  if (parent >= 0) {
    glm::vec2 pivot(0.5f);
    if (parts.placement) {
      rect = parts.placement->place(parentRect);
      pivot = parts.placement->effectivePivot();
    }
    const Transform& t = object.transform();
    // Object positions run up and canvas units run down, so y changes sign.
    const glm::vec2 offset(t.localPosition().x, -t.localPosition().y);
    const glm::vec2 scale(t.localScale());
    // The w of a unit quaternion is the cosine of half the angle, so a size close to 1 means no
    // turn. Skipping the rotation then leaves exact zeros off the diagonal, which toLocal tests
    // for.
    const bool turned = std::abs(t.localRotation().w) < 1.0f - 1e-7f;
    if (offset != glm::vec2(0.0f) || scale != glm::vec2(1.0f) || turned) {
      const glm::vec2 pivotAt = rect.min() + pivot * rect.size();
      glm::mat3 own = translation(pivotAt + offset);
      if (turned) own = own * rotation(t.localAngles().z);
      // Read from the right: the pivot moves to the origin, scale and turn apply there, and the
      // point goes back to the pivot plus the offset. With the pivot at (50, 20), scale 2 and no
      // offset, (60, 20) lands on (70, 20) and the pivot stays put.
      matrix = parentMatrix * own * scaling(scale) * translation(-pivotAt);
    }
  }
  // A button's look goes before that of other components. Tints multiply on the way down, so 0.8
  // inside 0.5 gives 0.4, and grey, once set, holds for everything below.
  if (parts.button || parts.look) {
    const UiLook own = parts.button ? parts.button->look() : parts.look->look();
    look.tint *= own.tint;
    look.grey = look.grey || own.grey;
  }
  UiPlacement placed;
  placed.object = &object;
  placed.canvas = &canvas;
  placed.rect = rect;
  placed.toCanvas = matrix;
  placed.look = look;
  placed.catchesPointer = (parts.image && parts.image->catchesPointer) || (parts.text && parts.text->catchesPointer) ||
                          parts.button || parts.slider;
  placed.receivesPointer = parts.other && parent >= 0;
  placed.parent = parent;
  placed.image = parts.image;
  placed.slider = parts.slider;
  placed.text = parts.text;
  // Taken before the push, this is the element's own place in the list, which its children store
  // as their parent.
  const int index = static_cast<int>(out.size());
  out.push_back(placed);
  for (SceneObject* child : object.children()) walk(*child, canvas, rect, matrix, look, index, out);
}

std::vector<UiPlacement> UiService::layout(const Canvas& canvas) const {
  std::vector<UiPlacement> out;
  layOut(canvas, out);
  return out;
}

void UiService::layOut(const Canvas& canvas, std::vector<UiPlacement>& out) const {
  out.clear();
  // A world canvas has a size of its own; a screen canvas covers the whole screen in reference
  // pixels.
  const glm::vec2 extent = canvas.mode == CanvasMode::World ? canvas.worldSize : screen().referenceExtent();
  walk(canvas.object(), const_cast<Canvas&>(canvas), Rect2D{0.0f, 0.0f, extent.x, extent.y}, glm::mat3(1.0f), {},
       -1, out);
}

std::optional<UiPlacement> UiService::placementOf(const SceneObject& object) const {
  const Canvas* canvas = nullptr;
  // The loop goes on to the top, so the outermost canvas wins, the one whose layout includes any
  // canvases nested in it.
  for (const SceneObject* at = &object; at; at = at->parent())
    if (const auto* c = at->find<Canvas>()) canvas = c;
  if (!canvas || !canvas->isLive()) return std::nullopt;
  for (const auto& placed : layout(*canvas))
    if (placed.object == &object) return placed;
  return std::nullopt;
}

std::optional<Rect2D> UiService::screenRectOf(const SceneObject& object) const {
  const auto placed = placementOf(object);
  if (!placed || placed->canvas->mode != CanvasMode::Screen) return std::nullopt;
  const Rect2D r = placed->bounds();
  // Canvas units become pixels by one factor: at a scale of 1.5, an x of 100 becomes 150.
  const float s = screen().scale();
  return Rect2D{r.x * s, r.y * s, r.width * s, r.height * s};
}

SceneObject* UiService::controlAt(glm::vec2 screenPixel) const {
  const glm::vec2 point = screen().toReference(screenPixel);
  const auto ordered = canvases(false);
  // Laid out into the same storage each time: this runs for every held finger every frame.
  std::vector<UiPlacement>& placed = hitTestLayout_;
  // Canvases and elements are both taken from last to first, the reverse of drawing order, so the
  // first hit is the one seen on top.
  for (auto canvas = ordered.rbegin(); canvas != ordered.rend(); ++canvas) {
    layOut(**canvas, placed);
    for (int i = static_cast<int>(placed.size()) - 1; i >= 0; --i)
      if (placed[i].catchesPointer && placed[i].contains(point)) return receiverFor(placed, i);
  }
  return nullptr;
}

PointerHit UiService::hitTest(glm::vec2 screenPixel) {
  SceneObject* control = controlAt(screenPixel);
  return control ? PointerHit::on(*control) : PointerHit::miss();
}

// Searches in drawing order, from the back, unlike controlAt, and gives the centre of the first
// match in screen pixels.
std::optional<glm::vec2> UiService::findControl(std::string_view name) {
  for (Canvas* canvas : canvases(false))
    for (const auto& placed : layout(*canvas))
      if (matchesControl(*placed.object, name)) return screen().toScreen(placed.centre());
  return std::nullopt;
}

// ---------------------------------------------------------------- drawing

void UiService::paint(const Canvas& canvas, const std::function<void(const Batch2D&, const glm::mat3&)>& draw) const {
  // A batch has a single matrix, so neighbouring elements share a batch for as long as their
  // matrices are equal.
  Batch2D batch;
  glm::mat3 batchMatrix(1.0f);
  auto flush = [&] {
    if (!batch.empty()) draw(batch, batchMatrix);
    batch.clear();
  };
  for (const auto& placed : layout(canvas)) {
    if (placed.toCanvas != batchMatrix) {
      // The flush has to come before the new matrix is stored: it reads batchMatrix when called,
      // and would otherwise draw the gathered shapes in the next element's frame.
      flush();
      batchMatrix = placed.toCanvas;
    }
    if (placed.image) placed.image->paint(batch, placed.rect, placed.look);
    if (placed.slider) placed.slider->paint(batch, placed.rect, placed.look);
    if (placed.text) placed.text->paint(batch, placed.rect, placed.look);
  }
  flush();
}

void UiService::drawOnScreen(Renderer& renderer) {
  const glm::mat4 toScreen = renderer.screenTransform() * glm::scale(glm::mat4(1.0f), glm::vec3(screen().scale()));
  for (Canvas* canvas : canvases(false))
    paint(*canvas, [&](const Batch2D& batch, const glm::mat3& m) { renderer.drawBatch(batch, toScreen * widen(m)); });
}

void UiService::drawInWorld(Renderer& renderer, const Camera& camera) {
  for (Canvas* canvas : canvases(true)) {
    // One bit for each layer: a mask of 5 (binary 101) shows canvases on layers 0 and 2. The
    // unsigned cast makes a negative mask shift in zeros.
    if (!((static_cast<uint32_t>(camera.cullingMask) >> canvas->object().layer()) & 1u)) continue;
    // Canvas units run right and down from the top-left corner; the object's plane runs right and up from its centre.
    const glm::vec2 half = canvas->worldSize * 0.5f;
    // Read from the right: y is flipped, then the top-left corner moves out from the centre. On a
    // 400 by 200 canvas, (0, 0) becomes (-200, 100) and (400, 200) becomes (200, -100).
    const glm::mat4 toWorld = camera.viewProjection() * canvas->transform().worldMatrix() *
                              glm::translate(glm::mat4(1.0f), glm::vec3(-half.x, half.y, 0.0f)) *
                              glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, 1.0f));
    paint(*canvas,
          [&](const Batch2D& batch, const glm::mat3& m) { renderer.drawBatch(batch, toWorld * widen(m), true); });
  }
}

}  // namespace outrider
