/*
 * Ties enumerators to the strings that stand for them in scene data, with one EnumNames
 * specialisation per enum. Each table pairs the enumerator itself with its name, so its order need
 * not follow the enum's, but a new enumerator has no name until it gets a pair here. C++ wants an
 * explicit specialisation declared before the first use that would instantiate the template, so
 * code that handles these enums by name must include this header ahead of that use.
 */
#pragma once
// Names of the rendering enumerations in scene data ("alpha", "sphere", ...).

#include <utility>

#include "platform/core/FieldCodec.h"
#include "platform/render/CameraView.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"

namespace outrider {

enum class MeshShape { None, Box, Cylinder, Cone, Sphere, Capsule, Plane, Ring };

template <>
struct EnumNames<Blend> {
  static constexpr std::pair<Blend, const char*> values[] = {
      {Blend::Opaque, "opaque"}, {Blend::Alpha, "alpha"}, {Blend::Additive, "additive"}};
};

template <>
struct EnumNames<TexturePattern> {
  static constexpr std::pair<TexturePattern, const char*> values[] = {{TexturePattern::None, "none"},
                                                                      {TexturePattern::Checker, "checker"},
                                                                      {TexturePattern::Stripes, "stripes"},
                                                                      {TexturePattern::Chevrons, "chevrons"}};
};

template <>
struct EnumNames<CameraClear> {
  // A string need not match its enumerator (DepthOnly is "depth"). The string is what scene data
  // holds, so changing one leaves data written with the old word without a match.
  static constexpr std::pair<CameraClear, const char*> values[] = {{CameraClear::Sky, "sky"},
                                                                   {CameraClear::SolidColour, "colour"},
                                                                   {CameraClear::DepthOnly, "depth"},
                                                                   {CameraClear::Nothing, "nothing"}};
};

template <>
struct EnumNames<EmitShape> {
  static constexpr std::pair<EmitShape, const char*> values[] = {
      {EmitShape::Point, "point"}, {EmitShape::Sphere, "sphere"}, {EmitShape::Cone, "cone"}};
};

template <>
struct EnumNames<MeshShape> {
  static constexpr std::pair<MeshShape, const char*> values[] = {
      {MeshShape::None, "none"},         {MeshShape::Box, "box"},         {MeshShape::Cylinder, "cylinder"},
      {MeshShape::Cone, "cone"},         {MeshShape::Sphere, "sphere"},   {MeshShape::Capsule, "capsule"},
      {MeshShape::Plane, "plane"},       {MeshShape::Ring, "ring"}};
};

}  // namespace outrider
