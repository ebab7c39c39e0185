#include "game/screens/MapScreen.h"

#include "engine/Gui/Font.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiImage.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Render/TextureManager.h"
#include "engine/Script/LuaLoops.h"
#include "engine/Script/LuaScript.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "game/GameGlobals.h"
#include "game/scenes/WorldScenes.h"
#include "game/screens/MapScreenParts.h"
#include "game/screens/ScreenData.h"

#include <string>

using namespace map_screen;

namespace {

// The story's background effect runs ahead this many one-second steps, so
// it is in full flow when the story shows.
constexpr int kIntroRunAhead = 50;

GuiContainer* LoadWindow(const char* file, const char* table)
{
    GuiManager* gui = GuiManager::GetSingletonPtr();
    return gui && InScreenData(file, kScreenName) ? gui->CreateContainer(file, table) : nullptr;
}

Sprite* LoadPicture(const char* image)
{
    SpriteManager* sprites = SpriteManager::GetSingletonPtr();
    return sprites && InScreenData(image, kScreenName) ? sprites->CreateSprite(image) : nullptr;
}

Sprite* LoadSpriteTable(const char* file, const std::string& table)
{
    SpriteManager* sprites = SpriteManager::GetSingletonPtr();
    return sprites && InScreenData(file, kScreenName) ? sprites->CreateSpriteFromFile(file, table) : nullptr;
}

Sound* FindSound(const char* name)
{
    SoundManager* sounds = SoundManager::GetSingletonPtr();
    return sounds ? sounds->GetByName(name, false) : nullptr;
}

// Shows or hides the window on a change only: either resets its buttons,
// and a stage that begins under a held press must not lose the press.
void Disable(GuiContainer* window, bool disabled)
{
    if (window && window->IsDisabled() != disabled)
        window->SetDisabled(disabled);
}

std::string DoorName(int door) { return "DoorBut0" + std::to_string(door); }

} // namespace

MapScreen::MapScreen() = default;

MapScreen::~MapScreen() = default;

bool MapScreen::PreloadStep()
{
    TextureManager::DecodeAhead pictures;
    if (!mLoaded) {
        mLoaded = true;
        LoadOnce();
        return false;
    }
    if (!mCavePreloaded) {
        mCavePreloaded = true;
        if (Scene* cave = WorldScene(kWorldCount); cave && !cave->IsLoaded()) {
            cave->Load();
            return false;
        }
    }
    return true;
}

void MapScreen::Load()
{
    gScreenMode = kModeMap;
    // What was not loaded ahead decodes side by side; the first frame drawn
    // waits for what is still decoding.
    TextureManager::DecodeAhead pictures;
    if (!mLoaded) {
        mLoaded = true;
        LoadOnce();
    }
    Disable(mBackWindow, true);
    Disable(mPlayWindow, true);
    Disable(mSkipWindow, true);
    LoadIntroTexts();
    // The background of the flights is the world-5 scene, made here when its
    // slot is still empty; gScenes owns it.
    mCave = WorldScene(kWorldCount);
    if (mCave) {
        mCave->Load();
        mCave->SetStage(0);
    }
    mSlideMax = mSlide = kSlideMax;
    mSlideIn = false;
    if (mIntroCursor) {
        mIntroCursor->SetLoop(true);
        mIntroCursor->Restart();
    }
    if (mIntroBack) {
        mIntroBack->SetLoop(true);
        mIntroBack->Restart();
        for (int i = 0; i < kIntroRunAhead; ++i)
            mIntroBack->Update(1.0f);
    }
    mIntroAlpha = 1.0f;
    const Colour white(1.0f, 1.0f, 1.0f, 1.0f);
    if (mFont && mFont->GetImage())
        mFont->GetImage()->SetColour(white);
    if (mIntroPicture)
        mIntroPicture->SetColour(white);
}

void MapScreen::LoadOnce()
{
    mCrystalCount = 0;
    mIntroPicture = LoadPicture("intro_bk.jpg");
    mIntroBack = LoadEffect("intro_bk");
    mIntroCursor = LoadEffect("intro_text");
    mDoorSound = FindSound("door");
    mDoorCloseSound = FindSound("door_close");
    mDoorClose = LoadEffect("door_close");
    if (mDoorClose)
        mDoorClose->SetActive(false);
    mEntrance[0] = LoadPicture("new1.png");
    mEntrance[1] = LoadPicture("cav_new_left.png");
    mEntrance[2] = LoadPicture("cav_new_right.png");
    if (InScreenData("map_bk.lua", kScreenName))
        LoadSceneTable("map_bk.lua", "map_bk");
    mDoorWindow = LoadWindow("mapgui.gui", "door_but");
    mBackWindow = LoadWindow("mapgui.gui", "mapback_but");
    mPlayWindow = LoadWindow("mapgui.gui", "mapplay_but");
    mEpisodeWindow = LoadWindow("episode.gui", "Episode");
    mSkipWindow = LoadWindow("mapgui.gui", "mapskip_but");
    mLocks[0] = LoadSpriteTable("mapgui.gui", "lock1");
    mLocks[1] = LoadSpriteTable("mapgui.gui", "lock2");
    for (int door = 1; door <= kDoorCount; ++door) {
        mEmptyDoors[door - 1] = LoadSpriteTable("mapgui.gui", "door_empty_but0" + std::to_string(door));
        // A door that is no image in the data keeps no look: it is left
        // alone, never read as a picture it is not.
        if (const GuiImage* button = Find<GuiImage>(mDoorWindow, DoorName(door))) {
            mDoorLooks[door - 1].offset = button->GetOffset();
            if (const Sprite* sprite = button->GetSprite())
                mDoorLooks[door - 1].source = sprite->GetSrcRect();
        }
    }
    if (mDoorWindow) {
        mDoorPos = mDoorWindow->GetPosition();
        const Sprite* back = mDoorWindow->GetSprite();
        mDoorLiftMax = back ? back->GetSrcRect().y2 - back->GetSrcRect().y1 - 100.0f : 0.0f;
    }
    mSun = LoadEffect("sun");
    mFlightUp[0] = LoadEffect("map_cr_up_in");
    mFlightUp[1] = LoadEffect("map_cr_up_in_f");
    mFlightLeft[0] = LoadEffect("map_cr_left_in");
    mFlightLeft[1] = LoadEffect("map_cr_left_in_f");
    mFlightRight[0] = LoadEffect("map_cr_right_in");
    mFlightRight[1] = LoadEffect("map_cr_right_in_f");
    mFlightDown[0] = LoadEffect("map_cr_down_in");
    mFlightDown[1] = LoadEffect("map_cr_down_in_f");
    mCaveMap = LoadPicture("cavemap.jpg");
    static const char* const kClears[] = {"cristal_left_clear", "cristal_up_clear", "cristal_right_clear",
                                          "cristal_down_clear"};
    static const char* const kGlows[] = {"cristal_bl_left", "cristal_bl_up", "cristal_bl_right", "cristal_bl_down"};
    for (int i = 0; i < kDoorCount; ++i) {
        mCrystalClears[i] = LoadEffect(kClears[i]);
        mCrystalGlows[i] = LoadEffect(kGlows[i]);
    }
    mMapText = LoadEffect("map_text");
}

void MapScreen::LoadIntroTexts()
{
    mIntroTexts.clear();
    if (!InScreenData("intro_text.gui", kScreenName))
        return;
    LuaScript script;
    script.DoFile("intro_text.gui", true);
    {
        LuaStackGuard guard(script);
        LuaObject font = script.GetGlobal("Font");
        // The font is chosen once: its picture's colour belongs to the story.
        if (font.IsString() && !mFont) {
            FontManager* fonts = FontManager::GetSingletonPtr();
            const std::string name = font.ToString();
            if (fonts && InScreenData(name, kScreenName))
                mFont = fonts->GetFont(name);
        }
    }
    LuaStackGuard guard(script);
    LuaObject lines = script.GetGlobal("Text01");
    if (!lines.IsTable())
        return;
    // One record across the lines: a line without its caption or place
    // repeats the line before it.
    TextEntry entry;
    ForEachValue(lines, [&](const LuaObject& line) {
        if (!line.IsTable())
            return;
        const LuaObject caption = line.GetField("Caption");
        if (caption.IsString())
            entry.text = caption.ToString();
        float x = 0.0f, y = 0.0f;
        if (line.GetField("Pos").GetFloats2(x, y))
            entry.pos = Vector2(x, y);
        mIntroTexts.push_back(entry);
    });
}

void MapScreen::SetDoorOpen(int door, bool open)
{
    if (door < 1 || door > kDoorCount || !mDoorWindow)
        return;
    if (GuiImage* button = Find<GuiImage>(mDoorWindow, DoorName(door))) {
        const Sprite* empty = mEmptyDoors[door - 1];
        const DoorLook& own = mDoorLooks[door - 1];
        button->SetOffset(open && empty ? empty->GetPosition() : own.offset);
        if (Sprite* sprite = button->GetSprite())
            sprite->SetSrcRect(open && empty ? empty->GetSrcRect() : own.source);
    }
    mDoorWindow->Update();
}

void MapScreen::SetStage(int stage)
{
    Disable(mBackWindow, false);
    Disable(mPlayWindow, false);
    Disable(mSkipWindow, false);
    mMapStage = stage;
    switch (stage) {
    case kMapStory:
        // A new game starts the map as a fresh start does, whatever a game
        // before it in this run did: the door shut, to come down and take
        // its crystals, and the story typed from its first letter.
        mDoorOpened = false;
        gIntroLetter = 0;
        gIntroClock = 0.0f;
        if (mSun)
            mSun->Restart();
        mIntroLine = 0;
        mZoom = mZoomSpeed = 0.0f;
        if (mAmbience)
            mAmbience->StopAll();
        mAmbience = FindSound("ambient_story");
        if (mAmbience)
            mAmbience->Play(true);
        mIntroAlpha = 1.0f;
        break;
    case kMapIntroFade:
        if (mIntroBack)
            mIntroBack->SetLoop(false);
        mZoom = mZoomSpeed = 0.0f;
        break;
    case kMapApproach:
        mFade = mDoorOpened ? 1.0f : 0.0f;
        mZoom = mZoomSpeed = 0.0f;
        break;
    case kMapFlight:
        // The flight keeps the camera's speed it came with.
        if (mDoorOpened) {
            mZoom = kFlightInset;
            mShowSlices = mShowCave = false;
            mFade = 0.0f;
            mSoundPlayed = false;
        } else {
            mShowSlices = mShowCave = true;
            mFade = 1.0f;
        }
        break;
    case kMapDoorCloses:
        mFade = 0.0f;
        mDoorSpeed = 0.0f;
        mDoorLift = kDoorDrop;
        mZoom = kDoorInset;
        mZoomSpeed = -kDoorInsetSpeed;
        if (mDoorWindow)
            for (int door = 1; door <= kDoorCount; ++door)
                SetDoorOpen(door, false);
        break;
    case kMapDoorLifts:
        mFade = 0.0f;
        mDoorSpeed = kDoorSpeed;
        mDoorLift = 0.0f;
        mDoorOpened = true;
        mZoom = mZoomSpeed = 0.0f;
        break;
    case kMapCrystals:
        mZoom = mZoomSpeed = 0.0f;
        if (mDoorWindow) {
            mFade = 0.0f;
            mCrystalCount = 0;
            mLockAlpha = mLockAngle = 0.0f;
            mLockSpeed = 1.0f;
        }
        break;
    case kMapFlightLeft:
    case kMapFlightUp:
    case kMapFlightRight:
    case kMapFlightDown: {
        mZoom = mZoomSpeed = 0.0f;
        mSoundPlayed = false;
        mSlideIn = false;
        mDoorLift = mDoorSpeed = 0.0f;
        // The crystal flies home every time its world is won, also in a
        // later game of this run.
        for (int index = 0; index < 2; ++index)
            if (ParticleSystem* effect = FlightEffect(stage, index))
                effect->Restart();
        // A door shows its crystal once the crystal is home; until then, and
        // for the crystal on its way now, the empty slot.
        const bool open[4][kDoorCount] = {
            {true, false, true, false},  // 9
            {true, true, true, false},   // 10
            {false, false, true, false}, // 11
            {true, true, true, true},    // 12
        };
        for (int door = 1; door <= kDoorCount; ++door)
            SetDoorOpen(door, open[stage - kMapFlightLeft][door - 1]);
        break;
    }
    default:
        mZoom = mZoomSpeed = 0.0f;
        break;
    }
}

void MapScreen::BeginMapFadeIn()
{
    mMapFade = 0.0f;
    mMapStage = kMapEpisodeFade;
    if (mMapText)
        mMapText->Restart();
    PlayBirds();
}

void MapScreen::PlayBirds()
{
    mAmbience = FindSound("birds");
    if (mAmbience)
        mAmbience->PlayFadeIn(true);
}

void MapScreen::PlaySound(const char* name)
{
    if (Sound* sound = FindSound(name))
        sound->Play(false);
}

void MapScreen::LeaveMap()
{
    Disable(mBackWindow, true);
    Disable(mPlayWindow, true);
    Disable(mSkipWindow, true);
    if (mAmbience)
        mAmbience->StopAll();
}
