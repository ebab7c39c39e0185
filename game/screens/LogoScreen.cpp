#include "game/screens/LogoScreen.h"

#include "engine/App/InputManager.h"
#include "engine/File/FileReader.h"
#include "engine/File/FileSysManager.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Render/Texture.h"
#include "engine/Render/TextureManager.h"
#include "engine/Sound/SoundManager.h"
#include "game/GameGlobals.h"
#include "game/screens/MainMenuScreen.h"

#include <algorithm>
#include <string>

namespace {

// Every logo is optional: one that the data does not have is not asked for.
bool InData(const std::string& file)
{
    FileSysManager* files = FileSysManager::GetSingletonPtr();
    FileReader reader; // opened, not read: the texture loader reads it
    return !files || files->FindFile(file, reader);
}

// Waits for the picture's decode, not for its way to the display.
bool PictureLoaded(const Sprite* sprite)
{
    Texture* texture = sprite ? sprite->GetTexture() : nullptr;
    return texture && texture->HasPicture();
}

bool AwaitsUpload(const Sprite* sprite)
{
    const Texture* texture = sprite->GetTexture();
    return texture && texture->IsPending();
}

} // namespace

void LogoScreen::Prepare()
{
    SpriteManager* sprites = SpriteManager::GetSingletonPtr();
    if (mPrepared || !sprites)
        return;
    mPrepared = true;
    // Side by side, and each goes up to the display when first drawn or in
    // a frame where a logo is held, not in the loading screen's frames.
    TextureManager::DecodeAhead together(TextureManager::DecodeAhead::Upload::WhenUsed);
    for (int n = 1; n <= kLogoFiles; ++n) {
        // A logo that is not in the data is not asked for.
        const std::string file = "logo" + std::to_string(n) + ".jpg";
        mLoading[n - 1] = InData(file) ? sprites->CreateSprite(file) : nullptr;
    }
}

void LogoScreen::Init()
{
    gScreenMode = kModeLogo;
    mLogoSprites.Resize(0);
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr()) {
        // The picture behind the fades, so the logos come out of black.
        mBackdrop = sprites->CreateSprite("empty");
        mBackdrop->SetColourRGBA(0.0f, 0.0f, 0.0f, 1.0f);
    }
    Prepare();
    // The splash's pause: until the logos have decoded.
    for (Sprite*& logo : mLoading) {
        // One that does not load is left out; the rest keep their order.
        if (PictureLoaded(logo)) {
            const Rect source = logo->GetSrcRect();
            logo->SetPosition(400.0f - (source.x2 - source.x1) / 2.0f, 300.0f - (source.y2 - source.y1) / 2.0f);
            mLogoSprites.Add(logo);
        }
        logo = nullptr;
    }
    mPrepared = false;
    mLogoIndex = 0;
    mLogoAlpha = 0.0f;
    mLogoSpeed = kFadeSpeed;
    mHandedOver = false;
}

bool LogoScreen::LoadBehind()
{
    // The logos after the one shown go up first (the one shown went with
    // its first draw).
    for (unsigned i = 0; i < mLogoSprites.mUsed; ++i) {
        if (AwaitsUpload(mLogoSprites.mBuffer[i])) {
            mLogoSprites.mBuffer[i]->GetTexture()->Finish();
            return true;
        }
    }
    // Then the game's sound list is read, and checked in the background
    // until the menu looks up its first sound.
    if (SoundManager* sounds = SoundManager::GetSingletonPtr(); sounds && sounds->BeginDeferred())
        return true;
    MainMenuScreen* menu = mScreens ? mScreens->mMainMenu : nullptr;
    return menu && !menu->LoadStep();
}

bool LogoScreen::Run(float dt)
{
    // After the hand-over the splash is idle for the rest of the run.
    if (mHandedOver)
        return true;
    mLogoAlpha += dt * mLogoSpeed;
    // A long frame (a report shown while the menu loads behind the logo, a
    // stalled machine) turns at the peak: the logo is held no longer than
    // its fade takes.
    if (mLogoAlpha > kFadePeak) {
        mLogoAlpha = kFadePeak;
        mLogoSpeed = -kFadeSpeed;
    }
    // The rest of the logos, the game's sounds and the main menu load while
    // a logo is held in full (or the screen is black without logos), where
    // a longer frame shows nothing different.
    if (mLogoAlpha >= 1.0f || mLogoSprites.mUsed == 0)
        LoadBehind();
    // A press ends the current logo in this frame, whatever the frame time.
    const InputManager* input = InputManager::GetSingletonPtr();
    if (input && input->IsMouseClicked())
        mLogoAlpha = -0.1f;
    if (mLogoAlpha >= 0.0f)
        return true;

    mLogoAlpha = 0.0f;
    mLogoSpeed = kFadeSpeed;
    ++mLogoIndex;
    if (mLogoIndex < static_cast<int>(mLogoSprites.mUsed))
        return true;
    mHandedOver = true;
    MainMenuScreen* menu = mScreens ? mScreens->mMainMenu : nullptr;
    if (!menu)
        return true;
    menu->Show(true);
    return false;
}

void LogoScreen::Draw()
{
    if (mBackdrop)
        mBackdrop->DrawScale(0, 0, 800, 600);
    // Past the last logo (the frame of the hand-over) there is none to draw.
    if (mLogoIndex < 0 || mLogoIndex >= static_cast<int>(mLogoSprites.mUsed))
        return;
    Sprite* logo = mLogoSprites.mBuffer[mLogoIndex];
    logo->SetColourRGBA(1.0f, 1.0f, 1.0f, std::min(mLogoAlpha, 1.0f));
    logo->DrawAt(logo->GetPosition());
}
