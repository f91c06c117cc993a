#pragma once

namespace engine {
class SceneRegistry;
}

// "LevelPreview": one level's world with the chosen train standing at its first
// platform, seen from behind the train, with the driving interface. For looking at content (screenshots of a
// level without playing it).
void registerLevelPreviewScene(engine::SceneRegistry& registry, int level, int train);
