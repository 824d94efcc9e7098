/*
 * Makes hidden copies of a template up front and hands out the first one not in play, growing by
 * one when all are busy. Taking an entry does not mark it, so a caller has to show it before the
 * next request, or the same object is handed out twice.
 */
#include "combat/ObjectPool.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<ObjectPool> objectPoolRegistration("ObjectPool", [](ComponentDefinition<ObjectPool>& d) {
  d.field("objectToPool", &ObjectPool::objectToPool);
  d.field("amountOfObjects", &ObjectPool::amountOfObjects);
  d.field("pooledObjects", &ObjectPool::pooledObjects);
});
}  // namespace

void ObjectPool::onCreate() {
  pooledObjects.clear();
  for (int i = 0; i < amountOfObjects; ++i)
    if (!addCopy()) return;
}

SceneObject* ObjectPool::GetObject() {
  for (const Ref<SceneObject>& entry : pooledObjects)
    if (SceneObject* object = entry.get(); object && !object->isInPlay()) return object;
  return addCopy();
}

SceneObject* ObjectPool::addCopy() {
  if (!objectToPool) return nullptr;
  // Root objects, so an entry's own flag alone decides whether it is free.
  SceneObject* copy = runtime().copyTemplate(objectToPool, transform().position(), transform().rotation(), nullptr);
  if (!copy) return nullptr;
  // Hidden before it is listed, so a new copy counts as free from the start.
  copy->setShown(false);
  pooledObjects.emplace_back(copy);
  return copy;
}

}  // namespace outrider
