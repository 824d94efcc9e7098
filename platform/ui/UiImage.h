#pragma once
// A flat picture drawn in code: a rectangle (rounded, outlined, filled part way
// for bars), a disc, a ring, an arc (gauges, cool-downs), a triangle pointing up,
// or one of the built-in icons. Registered as "Image".

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/render/Batch2D.h"
#include "platform/ui/UiLook.h"

namespace outrider {

enum class ImageShape { Rect, Circle, Ring, Arc, Triangle, Icon };

template <>
struct EnumNames<ImageShape> {
  static constexpr std::pair<ImageShape, const char*> values[] = {
      {ImageShape::Rect, "rect"}, {ImageShape::Circle, "circle"},     {ImageShape::Ring, "ring"},
      {ImageShape::Arc, "arc"},   {ImageShape::Triangle, "triangle"}, {ImageShape::Icon, "icon"}};
};

template <>
struct EnumNames<Icon> {
  static constexpr std::pair<Icon, const char*> values[] = {
      {Icon::Pause, "pause"},       {Icon::Play, "play"},           {Icon::Close, "close"},
      {Icon::Check, "check"},       {Icon::Plus, "plus"},           {Icon::Minus, "minus"},
      {Icon::Menu, "menu"},         {Icon::ArrowLeft, "arrowLeft"}, {Icon::ArrowRight, "arrowRight"},
      {Icon::ArrowUp, "arrowUp"},   {Icon::ArrowDown, "arrowDown"}, {Icon::Restart, "restart"},
      {Icon::Home, "home"},         {Icon::Settings, "settings"},   {Icon::Camera, "camera"},
      {Icon::Lock, "lock"},         {Icon::Star, "star"},           {Icon::Heart, "heart"},
      {Icon::Shield, "shield"},     {Icon::SoundOn, "soundOn"},     {Icon::SoundOff, "soundOff"},
      {Icon::MusicOn, "musicOn"},   {Icon::MusicOff, "musicOff"},   {Icon::Crosshair, "crosshair"},
      {Icon::Missile, "missile"},   {Icon::Nitro, "nitro"},         {Icon::Brake, "brake"},
      {Icon::Fuel, "fuel"},         {Icon::Coin, "coin"},           {Icon::Info, "info"}};
};

class UiImage : public Component {
 public:
  glm::vec4 colour{1.0f};
  ImageShape shape = ImageShape::Rect;
  Icon icon = Icon::Play;
  float cornerRadius = 0.0f;
  float thickness = 8.0f;               // of rings and arcs
  float startDegrees = 0.0f;            // arcs: clockwise from 3 o'clock
  float endDegrees = 360.0f;
  float fillAmount = 1.0f;              // rectangles fill from the left, arcs from the start
  glm::vec4 outlineColour{0.0f, 0.0f, 0.0f, 0.0f};
  float outlineThickness = 0.0f;        // a border round rectangles
  bool catchesPointer = true;           // false: pointers pass through to what is below

  void paint(Batch2D& batch, const Rect2D& rect, const UiLook& look) const;
};

}  // namespace outrider
