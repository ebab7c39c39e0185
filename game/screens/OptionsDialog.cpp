#include "game/screens/OptionsDialog.h"

#include "engine/App/Application.h"
#include "engine/Gui/CursorManager.h"
#include "engine/Gui/GuiCheckBox.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiSlider.h"
#include "engine/Sound/SoundManager.h"
#include "game/GameGlobals.h"
#include "game/save/GameSettings.h"

namespace {

const char kOptionsFile[] = "options.gui";

GuiCheckBox* Box(const char* name) { return Find<GuiCheckBox>(gOptionsDialog, name); }

GuiSlider* Slider(const char* name) { return Find<GuiSlider>(gOptionsDialog, name); }

void SetBox(const char* name, bool checked)
{
    if (GuiCheckBox* box = Box(name))
        box->SetChecked(checked);
}

void SetSlider(const char* name, float value)
{
    if (GuiSlider* slider = Slider(name))
        slider->SetValue(value);
}

void FollowSlider(const char* name, SoundType type, SoundManager* sound)
{
    GuiSlider* slider = Slider(name);
    if (slider && slider->IsChanged())
        sound->SetVolume(slider->GetValue(), type);
}

// The cursor switch takes the state its box shows, so the two agree also
// after a press on the box that was released elsewhere.
void FollowCursorBox()
{
    const GuiCheckBox* box = Box("Options_Cursor");
    CursorManager* cursor = CursorManager::GetSingletonPtr();
    if (box && cursor && cursor->GetUseSystemCursor() != box->IsChecked())
        cursor->SetUseSystemCursor(box->IsChecked());
}

} // namespace

void LoadOptionsDialog()
{
    GuiManager* gui = GuiManager::GetSingletonPtr();
    // A file missing, empty or broken is told once by its read; the window
    // then stands in unread and no screen opens it.
    if (!gOptionsDialog && gui)
        gOptionsDialog = gui->CreateContainer(kOptionsFile, "Options");
    if (gOptionsDialog)
        gOptionsDialog->SetDisabled(true);
}

void OpenOptionsDialog(Application& application)
{
    if (!gOptionsDialog)
        return;
    SetBox("Options_Windowed", application.IsWindowed());
    if (const CursorManager* cursor = CursorManager::GetSingletonPtr())
        SetBox("Options_Cursor", cursor->GetUseSystemCursor());
    SetBox("Options_Tips", gTipsEnabled != 0);
    if (const SoundManager* sound = SoundManager::GetSingletonPtr()) {
        SetSlider("Options_Music", sound->GetVolume(SoundType::Music));
        SetSlider("Options_Sound", sound->GetVolume(SoundType::Sound));
    }
}

void OnOptionsClick(const GuiElement* element)
{
    if (element)
        OnOptionsClick(element->GetName());
}

void OnOptionsClick(const std::string& name)
{
    // The tips box acts on OK; the level that runs behind the game menu ends
    // its hints on the box's click itself, as the owner of its hint step.
    if (name == "Options_Cursor")
        FollowCursorBox();
}

void UpdateOptionsVolumes()
{
    SoundManager* sound = SoundManager::GetSingletonPtr();
    if (!gOptionsDialog || !sound)
        return;
    FollowSlider("Options_Music", SoundType::Music, sound);
    FollowSlider("Options_Sound", SoundType::Sound, sound);
}

void ApplyOptionsDialog(Application& application)
{
    if (const GuiCheckBox* windowed = Box("Options_Windowed"))
        if (windowed->IsChecked() != application.IsWindowed())
            application.ResetDevice(!application.IsWindowed());
    if (const GuiCheckBox* tips = Box("Options_Tips"))
        gTipsEnabled = tips->IsChecked() ? 1 : 0;
    FollowCursorBox();

    GameSettings settings;
    settings.Capture(&application);
    SaveSettings(settings);

    if (gOptionsDialog)
        gOptionsDialog->SetDisabled(true);
}
