// The map's frame: the buttons, the camera, the door and the stage's own step.
#include "engine/App/InputManager.h"
#include "engine/Gui/Font.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sprite.h"
#include "engine/Sound/Sound.h"
#include "game/GameGlobals.h"
#include "game/screens/GameScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/MapScreen.h"
#include "game/screens/MapScreenParts.h"
#include "game/screens/ScreenData.h"

using namespace map_screen;

namespace {

// Advances an effect by dt seconds. A null effect, which LoadEffect returns when its file is
// absent, is skipped, so callers need no check of their own.
void Step(ParticleSystem* effect, float dt)
{
    if (effect)
        effect->Update(dt);
}

// A missing effect counts as over, so no stage waits on it for ever.
bool Alive(const ParticleSystem* effect) { return effect && effect->IsAlive(); }
// Whether emitter `index` of the effect still runs. As with Alive, a null effect counts as
// finished.
bool EmitterAlive(const ParticleSystem* effect, unsigned index) { return effect && effect->IsEmitterAlive(index); }

// The door that each flight of stages 9..12 brings its crystal to.
int FlightDoor(int stage) { return stage - kMapFlightLeft + 1; }

} // namespace

// Builds the file name from the effect name: "door" gives "door.particle". The name is checked
// against the data first, and a miss is logged under "map". Only then is the particle manager
// asked. Without a manager or the file, the result is null.
ParticleSystem* map_screen::LoadEffect(const char* name)
{
    ParticleManager* particles = ParticleManager::GetSingletonPtr();
    const std::string file = std::string(name) + ".particle";
    return particles && InScreenData(file, kScreenName) ? particles->CreateParticleSystem(file, name) : nullptr;
}

// Picks one of the two effects of a flight stage: index 0 is the flight itself, and 1 is the flash
// that follows it, as RunFlight uses them. Callers pass only 0 or 1. Any stage outside the four
// flights gives null.
ParticleSystem* MapScreen::FlightEffect(int stage, int index) const
{
    switch (stage) {
    case kMapFlightLeft:
        return mFlightLeft[index];
    case kMapFlightUp:
        return mFlightUp[index];
    case kMapFlightRight:
        return mFlightRight[index];
    case kMapFlightDown:
        return mFlightDown[index];
    default:
        return nullptr;
    }
}

// One frame of the map. Back and Play count only once the windows have fully slid in (mSlide 0),
// while Skip counts at any slide. Each of them hands over and returns false, so the next screen
// runs in this same frame. Otherwise the windows, camera and door move first, then either the
// intro stages or the map's own stages, and the zoom reached this frame goes to the render system.
bool MapScreen::Run(float dt)
{
    // Before loading has finished, the frame does nothing but still reports that the map stays
    // current.
    if (!mLoaded)
        return true;
    // mFrameDelta is kept for RunFlight, which is called without dt.
    mFrameDelta = dt;
    mDrawStepDue = true;

    const GuiManager* gui = GuiManager::GetSingletonPtr();
    const GuiElement* event = gui ? gui->GetClick() : nullptr;
    if (event && mScreens) {
        const std::string& name = event->GetName();
        if (name == "Map_Back" && mSlide == 0.0f && mScreens->mMainMenu) {
            LeaveMap();
            mScreens->mMainMenu->Show(true);
            return false;
        }
        if (((name == "Map_Play" && mSlide == 0.0f) || name == "Map_Skip") && mScreens->mGame) {
            LeaveMap();
            mScreens->mGame->EnterGame();
            return false;
        }
    }
    // While the map shows, the world that Play (or the cave's door) leads to loads.
    if (mScreens && mScreens->mGame)
        mScreens->mGame->PreloadStep();

    PlaceWindows(dt);
    MoveCamera(dt);
    MoveDoor(dt);
    // The stages from kMapStory through kMapFlight form the intro and cave sequence.
    // Scene::Update, the sun and the flights run only outside that range.
    if (mMapStage >= kMapStory && mMapStage <= kMapFlight) {
        RunIntroStage(dt);
    } else {
        if (mMapStage == kMapEpisodeFade) {
            // At 0.5 per second the fade takes two seconds, and reaching full brings the windows
            // in.
            mMapFade += dt * 0.5f;
            if (mMapFade > 1.0f) {
                mMapFade = 1.0f;
                mSlideIn = true;
            }
            Step(mMapText, dt);
        } else if (mMapStage == kMapCrystals) {
            RunCrystals(dt);
        }
        Scene::Update(dt);
        Step(mSun, dt);
        RunFlight();
    }
    if (RenderSystem* render = RenderSystem::GetSingletonPtr()) {
        render->SetViewInset(mZoom);
        render->SetProjection(800, 600);
    }
    return true;
}

// mSlide is the windows' offset from their resting places. It moves at kSlideSpeed toward 0 while
// the windows slide in, and toward mSlideMax otherwise. At 300 units a second, a 0.1 s frame moves
// it 30 units.
void MapScreen::PlaceWindows(float dt)
{
    if (mSlideIn) {
        mSlide -= dt * kSlideSpeed;
        if (mSlide < 0.0f)
            mSlide = 0.0f;
    } else {
        mSlide += dt * kSlideSpeed;
        if (mSlide > mSlideMax)
            mSlide = mSlideMax;
    }
    // Back comes in from the left, Play from the right; Skip goes out to the right.
    if (mBackWindow) {
        mBackWindow->SetPosition(Vector2(-mSlide, mBackWindow->GetPosition().y));
        mBackWindow->Update();
    }
    if (mPlayWindow) {
        // At mSlide 0, Play rests at x = 588, and a larger slide pushes it further right.
        mPlayWindow->SetPosition(Vector2(mSlide + kPlayLeft, mPlayWindow->GetPosition().y));
        mPlayWindow->Update();
    }
    if (mSkipWindow) {
        // Skip moves the other way: as mSlide falls to 0 it moves right to x = 828, and its y
        // stays 0.
        mSkipWindow->SetPosition(Vector2(kSkipRight - mSlide, 0.0f));
        mSkipWindow->Update();
    }
}

// mZoom is the view inset, driven by mZoomSpeed, and crossing its thresholds moves the stage on.
// In the flight with the door opened, reaching 0 returns to the approach. While the door lifts,
// passing kDoorInset starts the flight. While the door closes, dropping below 0 holds the camera
// at 0 and sends the door down.
void MapScreen::MoveCamera(float dt)
{
    mZoom += dt * mZoomSpeed;
    if (mZoom > 0.0f && mMapStage == kMapFlight && mDoorOpened) {
        mZoom = 0.0f;
        SetStage(kMapApproach);
    }
    if (mZoom > kDoorInset && mMapStage == kMapDoorLifts)
        SetStage(kMapFlight);
    if (mZoom < 0.0f && mMapStage == kMapDoorCloses) {
        // The door sounds once, as it starts down; the camera rests meanwhile.
        if (mDoorSpeed != -kDoorSpeed && mDoorSound)
            mDoorSound->Play(false);
        mDoorSpeed = -kDoorSpeed;
        mZoom = 0.0f;
    }
}

// mDoorLift is how far the door is raised, clamped to 0..mDoorLiftMax, and the door window is
// placed that far above mDoorPos.
void MapScreen::MoveDoor(float dt)
{
    mDoorLift += dt * mDoorSpeed;
    if (mDoorLift > mDoorLiftMax) {
        mDoorLift = mDoorLiftMax;
        // Once the door is fully up, its moving sound stops and the knock plays once, guarded by
        // mSoundPlayed. The camera then pulls at kCameraPull per second, which MoveCamera turns
        // into the flight.
        if (mMapStage == kMapDoorLifts) {
            if (mDoorSound)
                mDoorSound->StopAll();
            if (!mSoundPlayed) {
                PlaySound("knock");
                mSoundPlayed = true;
            }
            mZoomSpeed = kCameraPull;
        }
    }
    if (mDoorLift < 0.0f) {
        // The door reaching the ground ends the closing: the close sound and effect start and the
        // crystals stage begins. Every door's glow and clear effects restart, so RunCrystals plays
        // them from their beginning.
        if (mMapStage == kMapDoorCloses) {
            if (mDoorCloseSound)
                mDoorCloseSound->Play(false);
            if (mDoorSound)
                mDoorSound->StopAll();
            if (mDoorClose) {
                mDoorClose->SetActive(true);
                mDoorClose->Restart();
            }
            SetStage(kMapCrystals);
            for (int i = 0; i < kDoorCount; ++i) {
                if (mCrystalGlows[i])
                    mCrystalGlows[i]->Restart();
                if (mCrystalClears[i])
                    mCrystalClears[i]->Restart();
            }
        }
        mDoorLift = 0.0f;
    }
    if (mDoorWindow) {
        mDoorWindow->SetPosition(Vector2(mDoorPos.x, mDoorPos.y - mDoorLift));
        mDoorWindow->Update();
    }
    Step(mDoorClose, dt);
}

void MapScreen::RunIntroStage(float dt)
{
    switch (mMapStage) {
    case kMapStory: {
        Step(mIntroBack, dt);
        Step(mIntroCursor, dt);
        TypeIntro(dt);
        const InputManager* input = InputManager::GetSingletonPtr();
        // The click counts only once every line has been typed in full; earlier clicks are
        // ignored.
        if (mIntroLine >= static_cast<int>(mIntroTexts.size()) && input && input->IsMouseClicked())
            SetStage(kMapIntroFade);
        break;
    }
    case kMapIntroFade: {
        Step(mIntroBack, dt);
        // At 0.1 per second, the alpha falls from 1 to 0 in ten seconds. The stage moves on when
        // the intro background effect ends, whether or not the fade is done.
        mIntroAlpha -= dt * 0.1f;
        if (mIntroAlpha < 0.0f)
            mIntroAlpha = 0.0f;
        const Colour faded(1.0f, 1.0f, 1.0f, mIntroAlpha);
        if (mIntroPicture)
            mIntroPicture->SetColour(faded);
        if (mFont && mFont->GetImage())
            mFont->GetImage()->SetColour(faded);
        if (mCave)
            mCave->Update(dt);
        if (!Alive(mIntroBack)) {
            SetStage(kMapApproach);
            PlaySound("camera01");
        }
        break;
    }
    case kMapApproach:
        if (mCave)
            mCave->Update(dt);
        // The approach runs both ways. Before the door has opened, the fade rises over two seconds
        // and then starts the flight. After it has opened, the fade falls and leaves the map for
        // the game once it goes below 0.
        if (!mDoorOpened) {
            mFade += dt * 0.5f;
            if (mFade > 1.0f) {
                mFade = 1.0f;
                SetStage(kMapFlight);
                PlaySound("camera02");
            }
        } else {
            mFade -= dt * 0.5f;
            if (mFade < 0.0f) {
                // Into the cave: world 5 starts by itself, from the next frame.
                LeaveMap();
                if (mScreens && mScreens->mGame)
                    mScreens->mGame->EnterGame();
                mFade = 0.0f;
            }
        }
        break;
    case kMapFlight:
        if (mCave)
            mCave->Update(dt);
        if (mDoorOpened) {
            // With the door opened, the camera speeds up by kCameraPull each second, so it gains
            // 300 in six seconds, and camera02 plays once past kCameraRoar. Otherwise it slows at
            // the same rate and may turn negative, pulling the view back.
            mZoomSpeed += dt * kCameraPull;
            if (mZoomSpeed > kCameraRoar && !mSoundPlayed) {
                PlaySound("camera02");
                mSoundPlayed = true;
            }
        } else {
            mZoomSpeed -= dt * kCameraPull;
        }
        break;
    default:
        break;
    }
}

// Shows the current line with the letter count taken before the count grows, so a line's first
// tick shows nothing and the sound plays there. A 3-letter line takes four ticks, showing 0, 1, 2
// and 3 letters. The count then passes 3, resets, and the next line begins.
void MapScreen::TypeIntro(float dt)
{
    gIntroClock += dt;
    // The clock resets to 0 rather than carrying the excess, so at most one letter appears per
    // frame however long dt is.
    if (gIntroClock <= kTypeTick)
        return;
    gIntroClock = 0.0f;
    const int lines = static_cast<int>(mIntroTexts.size());
    if (mIntroLine >= lines)
        return;
    TextEntry& line = mIntroTexts[mIntroLine];
    // A count past the line's end shows the line whole, never more.
    line.shown = TypedPart(line.text, gIntroLetter);
    if (++gIntroLetter == 1)
        PlaySound("intro_text1");
    if (gIntroLetter > static_cast<int>(line.text.size())) {
        gIntroLetter = 0;
        // After the last line, the cursor effect stops looping.
        if (++mIntroLine == lines && mIntroCursor)
            mIntroCursor->SetLoop(false);
    }
}

// Every kCrystalTick (0.7 s), one more door's crystal lights with its sounds, and mFade is reused
// as the tick clock. Each lit crystal's glow runs until its emitter 1 ends. The glow is then
// switched off and its clear effect runs.
void MapScreen::RunCrystals(float dt)
{
    mFade += dt;
    if (mFade > kCrystalTick) {
        ++mCrystalCount;
        mFade = 0.0f;
        if (mCrystalCount <= kDoorCount) {
            PlaySound("door_crystal");
            PlaySound("door_crystal1");
        }
        // Capped so the loop below never reads past the kDoorCount effects. Later ticks repeat
        // SetDoorOpen for the last door, without sound.
        if (mCrystalCount > kDoorCount)
            mCrystalCount = kDoorCount;
        SetDoorOpen(mCrystalCount, true);
    }
    for (int i = 0; i < mCrystalCount; ++i) {
        Step(mCrystalGlows[i], dt);
        if (!EmitterAlive(mCrystalGlows[i], 1)) {
            if (mCrystalGlows[i])
                mCrystalGlows[i]->SetActive(false);
            Step(mCrystalClears[i], dt);
        }
    }
    // When the last door's clear effect ends or is missing, the windows come in. The birds play
    // only on the first such frame, since mSlideIn is set then.
    if (!Alive(mCrystalClears[kDoorCount - 1])) {
        if (!mSlideIn)
            PlayBirds();
        mSlideIn = true;
    }
}

// The flight effect plays until its emitter 1 ends. Then the flash plays, that flight's door is
// set to not open, and door_crystal3 sounds once. When the flash is over too, the right flight
// opens the locks, and any other flight goes back to the map's fade-in.
void MapScreen::RunFlight()
{
    if (mMapStage < kMapFlightLeft || mMapStage > kMapFlightDown)
        return;
    const float dt = mFrameDelta;
    ParticleSystem* flight = FlightEffect(mMapStage, 0);
    ParticleSystem* flash = FlightEffect(mMapStage, 1);
    Step(flight, dt);
    if (!EmitterAlive(flight, 1)) {
        Step(flash, dt);
        // FlightDoor numbers doors from 1, so the left flight is door 1.
        SetDoorOpen(FlightDoor(mMapStage), false);
        if (!mSoundPlayed) {
            PlaySound("door_crystal3");
            mSoundPlayed = true;
        }
    }
    if (Alive(flash))
        return;
    if (mMapStage == kMapFlightRight) {
        // The last crystal is home: the locks open.
        mMapStage = kMapLocksOpen;
        // The locks start at angle 0 and alpha 0, with speed 1.
        mLockAlpha = mLockAngle = 0.0f;
        mLockSpeed = 1.0f;
        PlaySound("door_unlock");
    } else {
        BeginMapFadeIn();
    }
}
