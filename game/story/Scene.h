#pragma once

// The base of the world scenes and of the main-menu and map screens: the
// game drives every scene through these slots.
class Scene {
public:
    Scene() = default;
    virtual ~Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    virtual void Load() {}
    virtual void Reserved() {}
    virtual void Update() {}
    virtual void Draw() {}
    virtual void SetStage(int stage) { (void)stage; }
    virtual bool IsBusy() { return false; }
    virtual void Finish() { mFinished = true; }

    int GetStage() const { return mStage; }

protected:
    int mStage = 0;
    bool mLoaded = false;
    bool mFinished = false;
};
