#pragma once
#include "engine/Util/Singleton.h"

// Samples the keyboard and the mouse once per frame.
class InputManager : public Singleton<InputManager> {
public:
    InputManager() = default;

    void Update() {}
    void Clear() {}

    static InputManager* GetSingleton();
};
