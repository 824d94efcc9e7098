#pragma once
// A field naming an animation file (assets/animations/NAME.json). The file is
// read and checked while the scene loads, so bad animation data stops the
// load with one message naming the scene's file, object and field and the
// place in the animation file.

#include <memory>
#include <string>

#include "platform/animation/AnimationSet.h"
#include "platform/core/FieldCodec.h"

namespace outrider {

struct AnimationSetRef {
  std::string name;
  std::shared_ptr<const AnimationSet> set;

  explicit operator bool() const { return set != nullptr; }
  const AnimationSet* operator->() const { return set.get(); }
};

template <>
struct FieldCodec<AnimationSetRef> {
  static void read(const Json& data, AnimationSetRef& value, LoadContext& context);
  static Json write(const AnimationSetRef& value) { return value.name.empty() ? Json() : Json(value.name); }
};

}  // namespace outrider
