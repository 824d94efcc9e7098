/*
 * Turns an animation name in scene data into its loaded set; null or empty text clears the field,
 * and bad animation data fails the load.
 */
#include "platform/animation/AnimationSetRef.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneDataError.h"

namespace outrider {

void FieldCodec<AnimationSetRef>::read(const Json& data, AnimationSetRef& value, LoadContext& context) {
  if (data.is_null()) return void(value = {});
  const std::string& name = codec::readText(data, context);
  if (name.empty()) return void(value = {});
  try {
    // Fetched before the name is stored, so a throw leaves value unchanged.
    value.set = context.runtime().service<AnimationSystem>().library().get(name);
    value.name = name;
  } catch (const SceneDataError& error) {
    context.fail(error.what());
  }
}

}  // namespace outrider
