#pragma once
#include "engine/Util/Singleton.h"

// Owns the GUI windows, updates them once per frame and queues the events
// that the screens read.
class GuiManager : public Singleton<GuiManager> {
public:
    GuiManager() = default;
    virtual ~GuiManager() = default;

    void Update() {}
    void PopEvent() {}

    static GuiManager* GetSingleton();
};
