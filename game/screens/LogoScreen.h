#pragma once
#include "engine/Util/Array.h"
#include "game/screens/Screen.h"

class Sprite;

// The logo splash after loading: up to three pictures ("logo1.jpg" to
// "logo3.jpg", each optional) shown one after the other, each fading in,
// holding and fading out, on black. A click ends the current logo at once;
// after the last one the main menu opens with its music.
class LogoScreen : public Screen {
public:
    // Begins decoding the logos on the decoder's threads, so that they are
    // ready when the splash starts (the loading screen's frames run
    // meanwhile). Init does it when it was not done.
    void Prepare();
    // Screen mode 4 with the logos that loaded, centred on the screen. The
    // splash's pause before its first frame lasts until the logos have
    // decoded and no longer: the loading screen stays up that long.
    void Init();
    // One frame; false in the frame that opened the main menu.
    bool Run(float dt) override;
    void Draw() override;

    unsigned GetLogoCount() const { return mLogoSprites.mUsed; }
    // The logo shown now; past the last one when the splash is over.
    int GetLogoIndex() const { return mLogoIndex; }
    float GetLogoAlpha() const { return mLogoAlpha; }

    // The fade speed per second, and the value at which a logo starts to
    // fade out: 1/3 s in, (5 - 1) / 3 s up and as long down, 1/3 s out.
    static constexpr float kFadeSpeed = 3.0f;
    static constexpr float kFadePeak = 5.0f;
    // "logo1.jpg" to "logo3.jpg", each shown when the data has it.
    static constexpr int kLogoFiles = 3;

private:
    // One part of what is left to load behind the splash: a logo that has
    // not gone up to the display yet, the reading of the game's sound list,
    // else a part of the main menu's loading. False when nothing is left.
    bool LoadBehind();

    Array<Sprite*> mLogoSprites;       // the sprite manager owns them
    Sprite* mLoading[kLogoFiles] = {}; // the logos while their pictures decode
    bool mPrepared = false;            // mLoading holds the logos asked for
    float mLogoAlpha = 0.0f;           // drawn as min(value, 1)
    float mLogoSpeed = kFadeSpeed;
    int mLogoIndex = 0;
    Sprite* mBackdrop = nullptr;
    bool mHandedOver = false;
};
