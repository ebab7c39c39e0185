#pragma once
#include "game/scenes/SceneObject.h"

#include <list>
#include <string>

class LuaObject;

// The base of every full-screen animated background: the world scenes and
// the main-menu and map screens. It holds the scene's layout, a list of
// sprites, animated sprites, waving mesh sprites and leaves read from the
// scene's layout file ("<scene>_bk.lua"), the scene clock that holds back
// animated objects until their delay has passed, the stage and two flags.
// The game drives every scene through the virtual slots below, in this order.
class Scene {
public:
    // The scene clock stops here: a delay longer than this never comes.
    static constexpr float kMaxTime = 100.0f;
    // How far the top edge of a mesh layer sways to each side.
    static constexpr float kMeshSway = 5.0f;

    Scene();
    // Hands the sprites back to the sprite manager and deletes the leaves.
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    virtual void Load() {}
    // Has no use; kept so that the slots keep their order.
    virtual void Reserved() {}
    // The scene clock and the layout's animated and mesh objects move on by
    // the frame time dt.
    virtual void Update(float dt);
    // The layout, in list order, at the time the last Update reached.
    virtual void Draw();
    virtual void SetStage(int stage) { (void)stage; }
    // True while the scene plays something the game must wait for.
    virtual bool IsBusy() { return false; }
    // Ends the current stage's transition at once.
    virtual void Finish() { mFinished = true; }

    // Appends the objects of the layout table `table` of the script `file`;
    // a missing file is reported. Entries that are not tables, or have no
    // numeric "Type", are passed over.
    void LoadSceneTable(const std::string& file, const std::string& table);
    // Which objects of the layout a draw takes: a scene may lay its leaves
    // over effects of its own that it draws in between.
    enum class LayoutPass { kAll, kWithoutLeaves, kLeavesOnly };
    // Update and Draw at a given frame delta and total time (seconds).
    void UpdateLayout(float dt, float total);
    void DrawLayout(float total, LayoutPass pass = LayoutPass::kAll);

    int GetStage() const { return mStage; }
    float GetTime() const { return mTime; }
    bool IsLoaded() const { return mLoaded; }
    bool IsFinished() const { return mFinished; }
    const std::list<SceneObject>& GetObjects() const { return mObjects; }

    // A layout "Type" as the scene keeps it: truncated toward zero, its low
    // 8 bits, for a number of any size.
    static uint8_t LayoutType(double type);

protected:
    // The first call reads "<name>_bk.lua" (table "<name>_bk"); later calls do nothing.
    void LoadLayoutOnce(const std::string& name);
    // What every world scene's SetStage does first: the stage is kept and the
    // stage's end look is no longer forced.
    void EnterStage(int stage)
    {
        mStage = stage;
        mFinished = false;
    }

    std::list<SceneObject> mObjects;
    float mTime = 0.0f;
    // Seconds of updates, never held back: the mesh layers sway and the
    // leaves turn by it.
    float mSwayClock = 0.0f;
    int mStage = 0;
    bool mLoaded = false;
    bool mFinished = false;

private:
    void AddObject(const LuaObject& entry);
};
