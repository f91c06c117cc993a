#pragma once

// What the gameplay camera rig asks of the level it films. The level controller
// implements it and registers itself as `Instance` while its scene lives.
class CameraLevelLink {
public:
    static inline CameraLevelLink* Instance = nullptr;

    virtual ~CameraLevelLink() = default;

    // The opening shots are over: the level enters play.
    virtual void StartGamePlayAfterInitialCameraPos() = 0;
};
