#include "platform/ui/UiService.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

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
  m[0] = glm::vec3(c, -s, 0.0f);
  m[1] = glm::vec3(s, c, 0.0f);
  return m;
}

glm::vec2 apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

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

// Drawing and layout pieces, which neither take pointers for a parent nor act on them.
bool onlyDraws(const Component* c) {
  return dynamic_cast<const Canvas*>(c) || dynamic_cast<const RectPlacement*>(c) ||
         dynamic_cast<const UiImage*>(c) || dynamic_cast<const Text*>(c);
}

bool catchesPointer(const SceneObject& object) {
  for (Component* c : object.getComponents<Component>()) {
    if (!c->enabled()) continue;
    if (auto* image = dynamic_cast<UiImage*>(c); image && image->catchesPointer) return true;
    if (auto* text = dynamic_cast<Text*>(c); text && text->catchesPointer) return true;
    if (dynamic_cast<Button*>(c) || dynamic_cast<Slider*>(c)) return true;
  }
  return false;
}

SceneObject* receiverFor(SceneObject& hit, const SceneObject& canvasRoot) {
  for (SceneObject* at = &hit; at; at = at->parent()) {
    const auto components = at->getComponents<Component>();
    if (std::any_of(components.begin(), components.end(), [](Component* c) { return !onlyDraws(c); })) return at;
    if (at == &canvasRoot) break;
  }
  return &hit;
}

bool matchesControl(const SceneObject& object, std::string_view name) {
  if (object.name() == name) return true;
  const std::string path = object.path();
  if (path == name || (path.size() > name.size() && path.ends_with(name) && path[path.size() - name.size() - 1] == '/'))
    return true;
  for (Component* c : object.getComponents<Component>()) {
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
  if (std::abs(glm::determinant(toCanvas)) < 1e-9f) return std::nullopt;
  return apply(glm::inverse(toCanvas), canvasPoint);
}

bool UiPlacement::contains(glm::vec2 canvasPoint) const {
  const auto local = toLocal(canvasPoint);
  return local && local->x >= rect.x && local->y >= rect.y && local->x <= rect.x + rect.width &&
         local->y <= rect.y + rect.height;
}

// ---------------------------------------------------------------- the service

UiService::UiService(Runtime& runtime)
    : RuntimeService(runtime), renderer_(runtime.service<Renderer>()), input_(runtime.service<InputService>()) {
  renderer_.addOverlay(*this);
  input_.addLayer(*this);
  input_.setScreenSizeSource([&renderer = renderer_] { return renderer.screenSize(); });
}

// The renderer and the input service were made before this service, so the
// runtime has already taken them down by now: nothing to unhook.
UiService::~UiService() = default;

ScreenSpace UiService::screen() const {
  ScreenSpace space;
  space.size = glm::vec2(glm::max(renderer_.screenSize(), glm::ivec2(1)));
  return space;
}

std::vector<Canvas*> UiService::canvases(bool world) const {
  std::vector<Canvas*> found;
  for (Component* c : runtime().components()) {
    auto* canvas = dynamic_cast<Canvas*>(c);
    if (!canvas || !canvas->isActiveAndEnabled() || (canvas->mode == CanvasMode::World) != world) continue;
    if (SceneObject* parent = canvas->object().parent(); parent && parent->getComponentInParent<Canvas>()) continue;
    found.push_back(canvas);
  }
  std::stable_sort(found.begin(), found.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return found;
}

void UiService::walk(SceneObject& object, Canvas& canvas, const Rect2D& parentRect, const glm::mat3& parentMatrix,
                     UiLook look, bool root, std::vector<UiPlacement>& out) const {
  if (!object.activeInHierarchy() || object.isDestroyed()) return;
  Rect2D rect = parentRect;
  glm::mat3 matrix = parentMatrix;
  if (!root) {
    const auto* placement = object.getComponent<RectPlacement>();
    glm::vec2 pivot(0.5f);
    if (placement && placement->enabled()) {
      rect = placement->place(parentRect);
      pivot = placement->effectivePivot();
    }
    const Transform& t = object.transform();
    const glm::vec2 pivotAt = rect.min() + pivot * rect.size();
    const glm::vec2 offset(t.localPosition().x, -t.localPosition().y);
    matrix = parentMatrix * translation(pivotAt + offset) * rotation(t.localEulerAngles().z) *
             scaling(glm::vec2(t.localScale())) * translation(-pivotAt);
  }
  if (auto* button = object.getComponent<Button>(); button && button->enabled()) {
    const UiLook own = button->look();
    look.tint *= own.tint;
    look.grey = look.grey || own.grey;
  }
  out.push_back({&object, &canvas, rect, matrix, look, catchesPointer(object)});
  for (SceneObject* child : object.children()) walk(*child, canvas, rect, matrix, look, false, out);
}

std::vector<UiPlacement> UiService::layout(const Canvas& canvas) const {
  std::vector<UiPlacement> out;
  const glm::vec2 extent = canvas.mode == CanvasMode::World ? canvas.worldSize : screen().referenceExtent();
  walk(canvas.object(), const_cast<Canvas&>(canvas), Rect2D{0.0f, 0.0f, extent.x, extent.y}, glm::mat3(1.0f), {},
       true, out);
  return out;
}

std::optional<UiPlacement> UiService::placementOf(const SceneObject& object) const {
  const Canvas* canvas = nullptr;
  for (const SceneObject* at = &object; at; at = at->parent())
    if (const auto* c = at->getComponent<Canvas>()) canvas = c;
  if (!canvas || !canvas->isActiveAndEnabled()) return std::nullopt;
  for (const auto& placed : layout(*canvas))
    if (placed.object == &object) return placed;
  return std::nullopt;
}

std::optional<Rect2D> UiService::screenRectOf(const SceneObject& object) const {
  const auto placed = placementOf(object);
  if (!placed || placed->canvas->mode != CanvasMode::Screen) return std::nullopt;
  const Rect2D r = placed->bounds();
  const float s = screen().scale();
  return Rect2D{r.x * s, r.y * s, r.width * s, r.height * s};
}

SceneObject* UiService::controlAt(glm::vec2 screenPixel) const {
  const glm::vec2 point = screen().toReference(screenPixel);
  const auto ordered = canvases(false);
  for (auto canvas = ordered.rbegin(); canvas != ordered.rend(); ++canvas) {
    const auto placed = layout(**canvas);
    for (auto element = placed.rbegin(); element != placed.rend(); ++element)
      if (element->catchesPointer && element->contains(point)) return receiverFor(*element->object, (*canvas)->object());
  }
  return nullptr;
}

PointerHit UiService::hitTest(glm::vec2 screenPixel) {
  SceneObject* control = controlAt(screenPixel);
  return control ? PointerHit::on(*control) : PointerHit::miss();
}

std::optional<glm::vec2> UiService::findControl(std::string_view name) {
  for (Canvas* canvas : canvases(false))
    for (const auto& placed : layout(*canvas))
      if (matchesControl(*placed.object, name)) return screen().toScreen(placed.centre());
  return std::nullopt;
}

// ---------------------------------------------------------------- drawing

void UiService::paint(const Canvas& canvas, const std::function<void(const Batch2D&, const glm::mat3&)>& draw) const {
  Batch2D batch;
  glm::mat3 batchMatrix(1.0f);
  auto flush = [&] {
    if (!batch.empty()) draw(batch, batchMatrix);
    batch.clear();
  };
  for (const auto& placed : layout(canvas)) {
    if (placed.toCanvas != batchMatrix) {
      flush();
      batchMatrix = placed.toCanvas;
    }
    for (Component* c : placed.object->getComponents<Component>()) {
      if (!c->enabled()) continue;
      if (auto* image = dynamic_cast<UiImage*>(c)) image->paint(batch, placed.rect, placed.look);
      else if (auto* text = dynamic_cast<Text*>(c)) text->paint(batch, placed.rect, placed.look);
      else if (auto* slider = dynamic_cast<Slider*>(c)) slider->paint(batch, placed.rect, placed.look);
    }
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
    if (!((camera.cullingMask >> canvas->object().layer()) & 1)) continue;
    // Canvas units run right and down from the top-left corner; the object's plane runs right and up from its centre.
    const glm::vec2 half = canvas->worldSize * 0.5f;
    const glm::mat4 toWorld = camera.viewProjection() * canvas->transform().worldMatrix() *
                              glm::translate(glm::mat4(1.0f), glm::vec3(-half.x, half.y, 0.0f)) *
                              glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, 1.0f));
    paint(*canvas,
          [&](const Batch2D& batch, const glm::mat3& m) { renderer.drawBatch(batch, toWorld * widen(m), true); });
  }
}

}  // namespace outrider
