#pragma once
// The menus' music: the object tagged "Music" that survives scene loads. Menu
// scenes that own no music of their own start it when they open.

namespace outrider {

class Runtime;
class SceneObject;

// Plays the music object's sound unless it is playing already or the music
// switch is off; returns the object (null when there is none).
SceneObject* startMenuMusic(Runtime& runtime);

}  // namespace outrider
