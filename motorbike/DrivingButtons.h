#pragma once
// The seven on-screen driving controls. Each finds the player's BikeControl at
// its first frame; a pointer going down on a control or sliding onto it while
// held sets the "on" value, lifting or sliding off sets the "off" value, so a
// thumb can slide from one control to the next. A control is drawn lit while
// the bike's input record holds its on value, so keys show on it too.

#include "platform/core/Component.h"
#include "platform/ui/UiLook.h"

namespace outrider {

class BikeControl;

class DrivingButton : public Component, public ControlLook {
 public:
  Ref<BikeControl> bikeControl;
  UiLook look() const override;
  void onFirstFrame() override;
  void onPointerDown(const PointerEvent&) override { press(true); }
  void onPointerEnter(const PointerEvent&) override { press(true); }
  void onPointerUp(const PointerEvent&) override { press(false); }
  void onPointerLeave(const PointerEvent&) override { press(false); }

 protected:
  virtual void act(BikeControl& bike, bool on) = 0;
  // Whether the bike's record holds this control's on value.
  virtual bool isOn(const BikeControl& bike) const = 0;

 private:
  void press(bool on);
};

class AccelerateButton : public DrivingButton {
  void act(BikeControl& bike, bool on) override;
  bool isOn(const BikeControl& bike) const override;
};
class BrakeButton : public DrivingButton {
  void act(BikeControl& bike, bool on) override;
  bool isOn(const BikeControl& bike) const override;
};
class HandBrakeButton : public DrivingButton {
  void act(BikeControl& bike, bool on) override;
  bool isOn(const BikeControl& bike) const override;
};
class LeftButton : public DrivingButton {
  void act(BikeControl& bike, bool on) override;
  bool isOn(const BikeControl& bike) const override;
};
class RightButton : public DrivingButton {
  void act(BikeControl& bike, bool on) override;
  bool isOn(const BikeControl& bike) const override;
};
class NitroButton : public DrivingButton {
  void act(BikeControl& bike, bool on) override;
  bool isOn(const BikeControl& bike) const override;
};

// Finds the bike like the others; a press does nothing.
class JumpButton : public Component {
 public:
  Ref<BikeControl> bikeControl;
  void onFirstFrame() override;
  void onPointerDown(const PointerEvent&) override {}
};

}  // namespace outrider
