// A name field that opens, on the real window and X keyboard: a key typed
// while the frame that opens it runs, before that frame is shown, never
// reaches it, however soon the next frame takes it in; the keys typed once it
// shows all do. The window takes in what X holds right after each present and
// stamps it before it, as SDL stamps an event only when it takes it in.
#include "engine/App/Application.h"
#include "engine/App/InputManager.h"
#include "engine/File/FileSysManager.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiEdit.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Render/RenderSystem.h"
#include "game/GameGlobals.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

#include "ActionScript.h"
#include "XKeyboard.h"
#include "support/ChildRun.h"

namespace {

constexpr char kTitle[] = "Field typing";

// The new player's dialog, closed at first; the script opens it, as the
// menu's Create does, and types before and after it shows.
class FieldProbe : public Application {
public:
    std::string typed = "(none)";
    bool finished = false;

protected:
    void OnCreate() override { FileSysManager::GetSingleton()->AddDirectory(ORV_BINARY_DIR "/media"); }

    bool Init() override
    {
        mDialog = GuiManager::GetSingleton()->CreateContainer("playername.gui", "PlayerName");
        mEdit = Find<GuiEdit>(mDialog, "PlayerName_Edit");
        if (!mKeyboard.IsOpen() || !mEdit)
            return false;
        mDialog->SetDisabled(true);
        Script();
        return true;
    }

    void Render() override
    {
        RenderSystem* render = RenderSystem::GetSingleton();
        render->BeginScene(true, nullptr);
        if (!mDialog->IsDisabled())
            mDialog->Render();
        render->EndScene();
        // The frame that opens the dialog is drawn and not yet shown: a key
        // typed now comes before the player can see the field.
        if (std::exchange(mOpening, false))
            mKeyboard.Type('j');
    }

    bool Update() override
    {
        if (!mScript.Step(20.0f)) {
            finished = mScript.Finished();
            DestroyWindow();
        }
        return true;
    }

private:
    void Script()
    {
        mScript.Do([this] { return mKeyboard.Focus(kTitle); });
        mScript.Wait(0.5f);
        mScript.Do([this] {
            mDialog->SetDisabled(false);
            InputManager::GetSingleton()->ForgetTypedKeys();
            mOpening = true;
            return true;
        });
        mScript.Wait(0.2f);
        for (char letter : {'n', 'i', 'a'}) {
            mScript.Do([this, letter] { return mKeyboard.Type(letter), true; });
            mScript.Wait(0.05f);
        }
        mScript.Wait(0.3f);
        mScript.Do([this] { return typed = mEdit->GetText(), true; });
    }

    XKeyboard mKeyboard;
    GuiContainer* mDialog = nullptr;
    GuiEdit* mEdit = nullptr;
    ActionScript mScript;
    bool mOpening = false;
};

// Runs in a process of its own on the display the parent chose.
CHILD_TEST(FieldTypingOnThisDisplay, OnlyTheKeysTypedOnceTheFieldShowsReachIt)
{
    ResetGameGlobals();
    FieldProbe probe;
    ASSERT_EQ(probe.Run(kTitle, 800, 600, true, 0), 0);
    ASSERT_TRUE(probe.finished);
    EXPECT_EQ(probe.typed, "nia");
}

TEST(FieldTyping, OnlyTheKeysTypedOnceTheFieldShowsReachIt) { EXPECT_CHILD_RUN_PASSES("FieldTypingOnThisDisplay.*"); }

} // namespace
