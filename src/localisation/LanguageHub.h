#pragma once

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

// The object that owns both language tables for the whole run ("LanguageSetup",
// kept across scene changes): the service table's reader, the game table's owner and
// the service language's handler, made once when the run starts, before any scene.
engine::GameObject& createLanguageHub(engine::Runtime& runtime);
