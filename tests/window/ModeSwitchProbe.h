#pragma once
// The application of the window tests of the window mode: the built media
// and the options window, the X display whose test pointer the script
// drives, and each frame drawn as the game draws it, the picture between
// black side bars in full screen.
// Include after gtest: Xlib defines None and Bool as macros.
#include "engine/App/Application.h"
#include "engine/File/FileSysManager.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "game/GameGlobals.h"
#include "game/screens/OptionsDialog.h"

#include "XWindows.h"

class ModeSwitchProbe : public Application {
protected:
    void OnCreate() override { FileSysManager::GetSingleton()->AddDirectory(ORV_BINARY_DIR "/media"); }

    // The display, the bars and the options window; false without one of them.
    bool InitProbe()
    {
        mDisplay = XOpenDisplay(nullptr);
        if (mDisplay)
            XSetErrorHandler(&IgnoreXError);
        mBars = SpriteManager::GetSingleton()->CreateSprite("empty");
        mBars->SetColourRGBA(0.0f, 0.0f, 0.0f, 1.0f);
        LoadOptionsDialog();
        return mDisplay && gOptionsDialog;
    }

    void Render() override
    {
        RenderSystem* render = RenderSystem::GetSingleton();
        render->BeginScene(true, nullptr);
        DrawPicture();
        render->EndScene();
        render->BeginScene(false, nullptr);
        render->DrawSideBars(mBars);
        render->EndScene();
        AfterFrame();
    }
    // The frame's picture on the 800 x 600 virtual screen.
    virtual void DrawPicture() = 0;
    // The frame is drawn and not yet shown.
    virtual void AfterFrame() {}

    Display* mDisplay = nullptr;

private:
    Sprite* mBars = nullptr;
};
