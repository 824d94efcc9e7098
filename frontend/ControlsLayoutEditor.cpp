/*
 * Edits the controls layout through the LayoutTargets below this object, which themselves hold the
 * working state: current() gathers their rectangles and show() writes a layout back to them.
 * Open() has to come before Reset(), since it captures the defaults that Reset() restores. hold()
 * only moves a target; Keep() is what writes the result to the settings.
 */
#include "frontend/ControlsLayoutEditor.h"

#include "frontend/ControlsLayoutService.h"
#include "frontend/LayoutTarget.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/store/StoreService.h"

namespace outrider {

namespace {
const ComponentRegistration<ControlsLayoutEditor> controlsLayoutEditorRegistration(
    "ControlsLayoutEditor", [](ComponentDefinition<ControlsLayoutEditor>& d) {
      d.operation("Open", &ControlsLayoutEditor::Open);
      d.operation("Close", &ControlsLayoutEditor::Close);
      d.operation("Keep", &ControlsLayoutEditor::Keep);
      d.operation("Reset", &ControlsLayoutEditor::Reset);
    });
}  // namespace

std::vector<LayoutTarget*> ControlsLayoutEditor::targets() const { return object().findAllBelow<LayoutTarget>(true); }

ControlsLayout ControlsLayoutEditor::current() const {
  ControlsLayout layout;
  for (const LayoutTarget* target : targets()) layout.set(target->control, target->rect());
  return layout;
}

void ControlsLayoutEditor::show(const ControlsLayout& layout) {
  // A target whose control the layout does not name stays where it is.
  for (LayoutTarget* target : targets())
    if (const Rect2D* rect = layout.find(target->control)) target->placeAt(*rect);
}

void ControlsLayoutEditor::Open() {
  // The targets are written from the HUD's own buttons: until first shown they stand at the default.
  if (defaults_.rects().empty()) defaults_ = current();
  // Empty, damaged and unfit text all come back as nothing here, so each of them opens the editor
  // on the defaults.
  const std::optional<ControlsLayout> stored = runtime().service<ControlsLayoutService>().stored();
  show(stored ? *stored : defaults_);
  object().setShown(true);
}

void ControlsLayoutEditor::Close() { object().setShown(false); }

void ControlsLayoutEditor::hold(LayoutTarget& target, const Rect2D& wanted) {
  // The layout is gathered afresh on each call, so a drag continues from where the last call left
  // the target.
  target.placeAt(current().held(target.control, wanted));
}

void ControlsLayoutEditor::Keep() {
  StoreService& store = runtime().service<StoreService>();
  // Working on a copy keeps the other settings as they are and lets the comparison below skip
  // storing an unchanged layout.
  PlayerSettings changed = store.settings();
  changed.controlsLayout = current().write();
  if (changed != store.settings()) store.changeSettings(changed);
}

void ControlsLayoutEditor::Reset() {
  show(defaults_);
  StoreService& store = runtime().service<StoreService>();
  PlayerSettings changed = store.settings();
  // Empty text makes stored() return nothing, which sends the HUD's controls back to their scene
  // placements.
  changed.controlsLayout.clear();  // no layout of the player's own: whatever the HUDs have
  store.changeSettings(changed);
}

}  // namespace outrider
