#pragma once
// Starting the menu music, as every menu does at its first frame: the object
// tagged "Music" plays when the music switch is on and it is not already
// playing. Silent when there is no such object.

namespace outrider {

class Runtime;
class SceneObject;

// The music object found (null when there is none).
SceneObject* startMenuMusic(Runtime& runtime);

}  // namespace outrider
