// What the map shows in each stage: the story, the camera's flight past the
// cave entrance, the map with its door, crystals and locks.
#include "engine/Gui/Font.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sprite.h"
#include "engine/Sound/Sound.h"
#include "game/screens/MapScreen.h"
#include "game/screens/MapScreenParts.h"

#include <algorithm>
#include <utility>

using namespace map_screen;

namespace {

void Render(ParticleSystem* effect)
{
    if (effect)
        effect->Render();
}

void Render(GuiContainer* window)
{
    if (window)
        window->Render();
}

// One slice of the cave entrance: a band of columns of the left or right
// picture, moving with the camera at its own pace and scale (a layer nearer
// the camera moves faster and is larger), stopped at the middle.
struct Slice {
    // This is an index into mEntrance, whose entries 1 and 2 are the left and right cave pictures.
    // x1..x2 are the columns cut from that picture, drawn over rows 0..511.
    int picture; // 1 left, 2 right
    int x1, x2;
    // Example: the first left slice at zoom -300 stands at -250 + (-1)(-300) = 50, and the nearest
    // left slice at -1450 + (-2.5)(-300) = -700.
    float start, pace; // x = start + pace * zoom
    float stop;        // where it stops: at most this on the left, at least on the right
    float scale;
    bool always;
};

// Only the last right slice is drawn while mShowSlices is off, and only it drives the fades in
// DrawFlight.
constexpr Slice kSlices[] = {
    {1, 2, 109, -250.0f, -1.0f, 400.0f, 2.0f, false},   {1, 110, 254, -400.0f, -1.2f, 400.0f, 3.0f, false},
    {1, 255, 391, -750.0f, -1.6f, 400.0f, 4.0f, false}, {1, 395, 511, -1450.0f, -2.5f, 400.0f, 6.0f, false},
    {2, 403, 511, 1050.0f, 1.0f, 400.0f, 2.0f, false},  {2, 255, 402, 1150.0f, 1.2f, 400.0f, 3.0f, false},
    {2, 134, 248, 1550.0f, 1.6f, 400.0f, 4.0f, false},  {2, 2, 127, 2250.0f, 2.5f, kLastSliceStop, 7.0f, true},
};

} // namespace

void MapScreen::Draw()
{
    if (!mLoaded)
        return;
    // Draw moves on what it shows once for each frame that Run computed.
    const bool step = std::exchange(mDrawStepDue, false);
    const float dt = step ? mFrameDelta : 0.0f;
    if (RenderSystem* render = RenderSystem::GetSingletonPtr())
        render->SetClearColour(Colour(0.0f, 0.0f, 0.0f, 0.0f));

    switch (mMapStage) {
    case kMapStory:
        DrawIntro();
        break;
    case kMapIntroFade:
        if (mCave)
            mCave->Draw();
        DrawIntro();
        break;
    case kMapApproach:
        if (mCave)
            mCave->Draw();
        if (mEntrance[0])
            mEntrance[0]->DrawEx(400, 300, 2.7f - mFade, 2.4f - mFade, 0, 0, 0);
        break;
    case kMapFlight:
        // A negative dt tells DrawFlight that this frame's step has run already, so it only draws.
        // With 0 it would still switch mShowCave, mShowSlices or the stage on their positions
        // alone.
        DrawFlight(step ? dt : -1.0f);
        break;
    default:
        DrawMap(step ? dt : -1.0f);
        break;
    }

    // In stages 9 to 12, the flash at the door shows once the flight's emitter 1 has died, or at
    // once when there is no flight effect.
    if (mMapStage >= kMapFlightLeft && mMapStage <= kMapFlightDown) {
        ParticleSystem* flight = FlightEffect(mMapStage, 0);
        Render(flight);
        if (!flight || !flight->IsEmitterAlive(1))
            Render(FlightEffect(mMapStage, 1));
    }
    // The door-closing effect renders in every stage; LoadOnce leaves it inactive until something
    // turns it on.
    Render(mDoorClose);
    if (mMapStage == kMapEpisodeFade) {
        Render(mMapText);
        if (mEpisodeWindow) {
            mEpisodeWindow->SetColour(Colour(0.6f, 0.6f, 0.6f, mMapFade));
            mEpisodeWindow->Render();
        }
    }
}

void MapScreen::DrawOverlay()
{
    if (mLoaded)
        Render(mSkipWindow);
}

void MapScreen::DrawIntro()
{
    if (mIntroPicture)
        mIntroPicture->DrawScale(0, 0, 800, 600);
    Render(mIntroBack);
    if (!mFont)
        return;
    const bool typing = mMapStage == kMapStory;
    // The cursor moves only while the story is typing a line in range; past the last line it keeps
    // its last place.
    if (typing && mIntroCursor && mIntroLine < static_cast<int>(mIntroTexts.size())) {
        // The cursor stands after the letters of the line being typed.
        const TextEntry& line = mIntroTexts[mIntroLine];
        Vector2 size;
        mFont->GetTextSize(line.shown, size);
        mIntroCursor->SetPosition(Vector2(line.pos.x + size.x + 10.0f, line.pos.y + 20.0f));
    }
    for (const TextEntry& line : mIntroTexts)
        mFont->DrawText(line.pos, line.shown);
    if (typing)
        Render(mIntroCursor);
}

// dt is negative when this frame's step has run already: then it only draws.
void MapScreen::DrawFlight(float dt)
{
    const bool step = dt >= 0.0f;
    if (mShowCave) {
        if (mCave)
            mCave->Draw();
        if (mEntrance[0])
            mEntrance[0]->DrawEx(400, 300, 1.7f, 1.4f, 0, 0, 0);
    }
    if (mEntrance[2])
        mEntrance[2]->SetColour(Colour(1.0f, 1.0f, 1.0f, mFade));
    const float z = mZoom;
    for (int i = 0; i < 8; ++i) {
        const Slice& slice = kSlices[i];
        const bool left = slice.picture == 1;
        const float unclipped = slice.start + slice.pace * z;
        const float x = left ? std::min(unclipped, slice.stop) : std::max(unclipped, slice.stop);
        // This test uses the unclipped place. For the right slice 4, the clipped x is never below
        // 400, so it could never pass the test.
        if (step && i == 0 && unclipped < 400.0f && mDoorOpened)
            mShowCave = true;
        if (step && i == 4 && unclipped < 400.0f && !mDoorOpened)
            mShowCave = false;
        Sprite* sprite = mEntrance[slice.picture];
        if (sprite && (slice.always || mShowSlices)) {
            sprite->SetSrcCoords(slice.x1, 0, slice.x2, 511);
            sprite->DrawEx(x, 300, slice.scale, slice.scale, 0, 0, 0);
        }
        // Only the always-drawn slice moves the fades, and only on a step.
        if (!step || !slice.always)
            continue;
        if (mDoorOpened) {
            // Entering, mFade rises 0.2 a second, taking 5 s from 0 to 1, and then the slices
            // show.
            mFade += dt * 0.2f;
            if (mFade > 1.0f) {
                mFade = 1.0f;
                mShowSlices = true;
            }
        } else if (x == kLastSliceStop) {
            mShowSlices = false;
            mFade -= dt * 0.3f;
            if (mFade < 0.0f) {
                mFade = 0.0f;
                SetStage(kMapDoorCloses);
                if (mAmbience)
                    mAmbience->FadeOut();
            }
        }
    }
}

void MapScreen::DrawMap(float dt)
{
    if ((mMapStage == kMapDoorCloses || mMapStage == kMapDoorLifts) && mCaveMap)
        mCaveMap->DrawScale(112, 13, 574, 574);
    Render(mDoorWindow);
    Scene::Draw();
    Render(mBackWindow);
    Render(mPlayWindow);
    Render(mSun);
    // The locks show in stage 8 only once all four crystals are lit, and throughout stage 6.
    if ((mMapStage == kMapCrystals && mCrystalCount == kDoorCount) || mMapStage == kMapLocksOpen)
        DrawLocks(dt);
    // Only the crystals lit so far are drawn, in door order left, up, right, down.
    for (int i = 0; i < mCrystalCount; ++i) {
        Render(mCrystalGlows[i]);
        Render(mCrystalClears[i]);
    }
}

void MapScreen::DrawLocks(float dt)
{
    if (dt >= 0.0f) {
        mLockAlpha += dt * mLockSpeed;
        // In stage 8, alpha rises at mLockSpeed, 1 a second, up to 1. The locks then turn
        // kLockTurn a second to a quarter turn, after which the speed of -1 fades them out, held
        // at 0.
        if (mMapStage == kMapCrystals) {
            if (mLockAlpha > 1.0f) {
                PlaySound("door_lock");
                mLockAlpha = 1.0f;
                mLockAngle += dt * kLockTurn;
                if (mLockAngle > kQuarterTurn) {
                    mLockAngle = kQuarterTurn;
                    mLockSpeed = -1.0f;
                }
            }
            if (mLockAlpha < 0.0f)
                mLockAlpha = 0.0f;
        } else {
            if (mLockAlpha > 1.0f) {
                mLockAlpha = 1.0f;
                mLockAngle -= dt * kLockTurn;
                if (mLockAngle < -kQuarterTurn) {
                    mLockAngle = -kQuarterTurn;
                    mLockSpeed = -1.0f;
                }
            }
            if (mLockAlpha < 0.0f) {
                mLockAlpha = 0.0f;
                SetStage(kMapDoorLifts);
                PlaySound("door");
                mSoundPlayed = false;
            }
        }
    }
    const Colour colour(1.0f, 1.0f, 1.0f, mLockAlpha);
    for (Sprite* lock : mLocks)
        if (lock)
            lock->SetColour(colour);
    // The two locks turn by opposite angles, mirroring each other.
    if (mLocks[1])
        mLocks[1]->DrawEx(mLocks[1]->GetPosition().x, mLocks[1]->GetPosition().y, 1, 1, mLockAngle, 0, 0);
    if (mLocks[0])
        mLocks[0]->DrawEx(mLocks[0]->GetPosition().x, mLocks[0]->GetPosition().y, 1, 1, -mLockAngle, 0, 0);
}
