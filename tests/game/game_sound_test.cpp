/*
 * Starts the whole game against written media, with or without a saved settings file, and checks
 * what the sound manager, the cursor manager and the tips flag hold at the first frame after
 * loading. StartUpCheckGame records those values in each Update whose screen mode has left
 * kModeLoading, queues one click, then destroys the window. The test compares the recorded values
 * with each case. Once the game object is destroyed, it checks that the voice queue is empty and
 * that the sound manager singleton is null.
 */
#include "engine/Gui/CursorManager.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "game/GameApplication.h"
#include "game/GameGlobals.h"
#include "game/save/SaveFiles.h"
#include "support/ScriptedPlatform.h"
#include "support/SoundTestBed.h"
#include "support/StartUpMedia.h"
#include "support/TestFiles.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The game until its first frame after loading, with what the sound and
// cursor managers and the tips flag held then.
class StartUpCheckGame : public GameApplication {
public:
    StartUpCheckGame() { WriteStartUpMedia(); }

    // The -1 values never come from a run, so if no frame records, every comparison with them
    // fails.
    float musicVolume = -1.0f;
    float soundVolume = -1.0f;
    float musicMaster = -1.0f;
    float clickMaster = -1.0f;
    int systemCursor = -1;
    int tips = -1;
    size_t queuedVoices = 0;

protected:
    bool Update() override
    {
        if (gScreenMode != kModeLoading) {
            SoundManager* sound = SoundManager::GetSingleton();
            musicVolume = sound->GetVolume(SoundType::Music);
            soundVolume = sound->GetVolume(SoundType::Sound);
            if (Sound* music = sound->GetByName("music1", false))
                musicMaster = music->GetMasterVolume();
            if (Sound* click = sound->GetByName("click", false))
                clickMaster = click->GetMasterVolume();
            systemCursor = CursorManager::GetSingleton()->GetUseSystemCursor();
            tips = gTipsEnabled;
            // Still queued when the game ends.
            gSoundPlayer.Play("click");
            queuedVoices = gSoundPlayer.GetVoices().size();
            // Destroying the window here ends the run, so the values checked come from the first
            // frame past loading.
            DestroyWindow();
        }
        return GameApplication::Update();
    }
};

} // namespace

// Without a settings file: volumes 0.7, the system cursor and tips on.
TEST(GameSound, StartUpLoadsTheGameListAndTheSettings)
{
    struct Case {
        bool settingsFile;
        float music, sound;
        uint8_t systemCursor, tips;
    };
    // The first case has no file and expects the defaults; the other three save cursor and tips
    // flags that take both values between them, so neither check can pass by echoing the other
    // flag.
    const Case cases[] = {
        {false, 0.7f, 0.7f, 1, 1}, {true, 0.25f, 0.9f, 0, 0}, {true, 0.5f, 0.5f, 1, 0}, {true, 0.5f, 0.5f, 0, 1}};
    for (const Case& c : cases) {
        ScriptedPlatform platform;
        // 7 is neither 0 nor 1, so the tips check passes only if start-up wrote the flag.
        gTipsEnabled = 7;
        WriteSoundFile("media/music.ogg", MakeTone(0.5, 2, 44100, 431, 8000), 2, 44100);
        WriteSoundFile("media/pop.ogg", MakeTone(0.05, 1, 44100, 500, 3000), 1, 44100);
        // music1 has Type=1 and click has no Type, so the music master volume should follow the
        // music volume and the click's master volume the sound volume, as checked below.
        WriteTestFile("media/audiolist1.audio", R"(
audiolist1 = { {Name="music1", File="music.ogg", Type=1}, {Name="click", File="pop.ogg"} })");
        if (c.settingsFile) {
            std::filesystem::create_directories(SaveFolderPath());
            GameSettings settings;
            settings.mMusicVolume = c.music;
            settings.mSoundVolume = c.sound;
            settings.mSystemCursor = c.systemCursor;
            settings.mTips = c.tips;
            ASSERT_TRUE(SaveSettings(settings));
        }
        {
            StartUpCheckGame game;
            EXPECT_EQ(game.Run("Orvanthe", 800, 600, true, 0), 0);
            EXPECT_FLOAT_EQ(game.musicVolume, c.music);
            EXPECT_FLOAT_EQ(game.soundVolume, c.sound);
            EXPECT_FLOAT_EQ(game.musicMaster, c.music);
            EXPECT_FLOAT_EQ(game.clickMaster, c.sound);
            // The case's two flags are printed so that a failing case can be told apart.
            EXPECT_EQ(game.systemCursor, c.systemCursor) << int(c.systemCursor) << int(c.tips);
            EXPECT_EQ(game.tips, c.tips) << int(c.systemCursor) << int(c.tips);
            EXPECT_EQ(game.queuedVoices, 1u);
        }
        // The voice queue forgot the sounds before they went.
        EXPECT_TRUE(gSoundPlayer.GetVoices().empty());
        // The manager went with the game.
        EXPECT_EQ(SoundManager::GetSingletonPtr(), nullptr);
    }
}
