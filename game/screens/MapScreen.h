#pragma once
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "game/scenes/Scene.h"
#include "game/scenes/TextEntry.h"
#include "game/screens/Screen.h"

#include <string>
#include <vector>

class Font;
class GuiContainer;
class GuiElement;
class ParticleSystem;
class Sound;
class Sprite;

// The look of one door button as its window file gives it, kept so that a
// door can show its own picture again after it showed the empty slot.
struct DoorLook {
    Vector2 offset;
    Rect source;
};

// The map's own stages. Stages 6 and 13 are entered from within the map;
// the rest through SetStage.
enum MapStage {
    kMapStory = 1,        // the story is typed over its picture
    kMapIntroFade = 2,    // the picture fades over the cave
    kMapApproach = 3,     // the cave entrance comes near (or, entering, goes)
    kMapFlight = 4,       // the camera flies past the entrance
    kMapDoorCloses = 5,   // the view pulls back and the door comes down
    kMapLocksOpen = 6,    // after world 4: the locks turn back and fade
    kMapDoorLifts = 7,    // after world 4: the door rises, the view closes in
    kMapCrystals = 8,     // the four crystals light, the locks turn
    kMapFlightLeft = 9,   // after world 3: its crystal flies to door 1
    kMapFlightUp = 10,    // after world 2: to door 2
    kMapFlightRight = 11, // after world 4: to door 3
    kMapFlightDown = 12,  // after world 1: to door 4
    kMapEpisodeFade = 13, // the episode window fades in
};

// The episode map and the story intro (screen mode 2). A new game opens the
// story, whose camera flies past the cave entrance until the map's door comes
// down and its four crystals light. After each of worlds 1 to 3 the world's
// crystal flies back to its door and the player goes on with Play (or Back);
// after world 4 the door opens and the game enters the cave by itself. The
// world-5 cave scene is borrowed as the background of the flights.
class MapScreen : public Scene, public Screen {
public:
    static constexpr int kDoorCount = 4;
    // How far the Back, Play and Skip windows slide.
    static constexpr float kSlideMax = 212.0f;

    MapScreen();
    ~MapScreen() override;

    // Screen mode 2; the first call loads the map. Every call hides the
    // buttons, reads the story again and puts the cave scene at its start.
    void Load() override;
    // Loads the map and its cave scene ahead, one part a call, without
    // entering it, with their pictures decoded on other threads; true once
    // both are loaded. For frames where the player waits for the map.
    bool PreloadStep();
    // The map's own stage; see MapStage.
    void SetStage(int stage) override;
    // One frame; false when Back, Play or Skip handed over to another screen.
    bool Run(float dt) override;
    // The scene pass: what the stage shows, zoomed by the view inset.
    void Draw() override;
    // The skip button, over everything and never zoomed.
    void DrawOverlay() override;

    // The door shows its empty slot when open, else its own picture; a door
    // outside 1..4 changes nothing.
    void SetDoorOpen(int door, bool open);
    void LoadIntroTexts();

    int GetMapStage() const { return mMapStage; }
    int GetIntroLine() const { return mIntroLine; }
    const std::vector<TextEntry>& GetIntroTexts() const { return mIntroTexts; }
    int GetCrystalCount() const { return mCrystalCount; }
    float GetZoom() const { return mZoom; }
    float GetZoomSpeed() const { return mZoomSpeed; }
    float GetDoorLift() const { return mDoorLift; }
    float GetDoorLiftMax() const { return mDoorLiftMax; }
    float GetSlide() const { return mSlide; }
    float GetFade() const { return mFade; }
    float GetMapFade() const { return mMapFade; }
    float GetLockAlpha() const { return mLockAlpha; }
    float GetLockAngle() const { return mLockAngle; }
    bool IsDoorOpened() const { return mDoorOpened; }
    bool IsShowingCave() const { return mShowCave; }
    bool IsShowingSlices() const { return mShowSlices; }
    GuiContainer* GetDoorWindow() const { return mDoorWindow; }
    const DoorLook& GetDoorLook(int door) const { return mDoorLooks[door - 1]; }

private:
    void LoadOnce();
    void TypeIntro(float dt);
    void BeginMapFadeIn();
    void PlayBirds();
    // Off to another screen: the buttons hide and the ambience stops.
    void LeaveMap();
    void PlaceWindows(float dt);
    void MoveCamera(float dt);
    void MoveDoor(float dt);
    // The steps of stages 1..4, the story and the flight into the map.
    void RunIntroStage(float dt);
    void RunCrystals(float dt);
    void RunFlight();
    void DrawIntro();
    void DrawFlight(float dt);
    void DrawLocks(float dt);
    void DrawMap(float dt);
    ParticleSystem* FlightEffect(int stage, int index) const;
    void PlaySound(const char* name);

    Scene* mCave = nullptr;
    GuiContainer* mDoorWindow = nullptr;
    GuiContainer* mBackWindow = nullptr;
    GuiContainer* mPlayWindow = nullptr;
    GuiContainer* mEpisodeWindow = nullptr;
    GuiContainer* mSkipWindow = nullptr;
    ParticleSystem* mSun = nullptr;
    // The crystal flights, in the order up, left, right, down: each its
    // flight and the flash at the door.
    ParticleSystem* mFlightUp[2] = {};
    ParticleSystem* mFlightLeft[2] = {};
    ParticleSystem* mFlightRight[2] = {};
    ParticleSystem* mFlightDown[2] = {};
    // Door order: left, up, right, down.
    ParticleSystem* mCrystalClears[kDoorCount] = {};
    ParticleSystem* mCrystalGlows[kDoorCount] = {};
    Sprite* mIntroPicture = nullptr;
    ParticleSystem* mIntroBack = nullptr;
    ParticleSystem* mIntroCursor = nullptr;
    ParticleSystem* mMapText = nullptr;
    float mMapFade = 0.0f;
    std::vector<TextEntry> mIntroTexts;
    Font* mFont = nullptr;
    Sprite* mEmptyDoors[kDoorCount] = {};
    DoorLook mDoorLooks[kDoorCount];
    int mIntroLine = 0;
    Sprite* mCaveMap = nullptr;
    int mCrystalCount = 0;
    float mDoorLift = 0.0f;
    float mDoorSpeed = 100.0f;
    float mDoorLiftMax = 0.0f;
    Vector2 mDoorPos;
    float mSlideMax = kSlideMax;
    float mSlide = 0.0f;
    bool mSlideIn = false;
    float mZoom = 0.0f;
    float mZoomSpeed = 0.0f;
    // The cave entry after world 4 is under way; a new game's story shuts the door again.
    bool mDoorOpened = false;
    bool mCavePreloaded = false; // PreloadStep asked the cave to load
    bool mShowCave = false;
    bool mShowSlices = false;
    int mMapStage = 0;
    // "new1.png", "cav_new_left.png", "cav_new_right.png".
    Sprite* mEntrance[3] = {};
    float mFade = 0.0f;
    Sprite* mLocks[2] = {};
    Sound* mAmbience = nullptr;
    Sound* mDoorSound = nullptr;
    Sound* mDoorCloseSound = nullptr;
    ParticleSystem* mDoorClose = nullptr;
    bool mSoundPlayed = false;
    float mIntroAlpha = 0.0f;
    float mLockAlpha = 0.0f;
    float mLockAngle = 0.0f;
    float mLockSpeed = 0.0f;

    // What Draw moves on (the flight's slices and fades, the locks) it moves
    // by the frame that Run computed, and only once per Run: a window that is
    // drawn again between two frames runs none of it twice.
    float mFrameDelta = 0.0f;
    bool mDrawStepDue = false;
};
