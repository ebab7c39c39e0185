#include "support/SceneTestBed.h"

#include "engine/Sound/Sound.h"
#include "support/SoundTestBed.h"
#include "support/TestFiles.h"
#include "support/VorbisEncoder.h"

SceneTestBed::SceneTestBed(const std::vector<std::string>& soundNames)
{
    std::string list = "audiolist = {";
    if (!soundNames.empty()) {
        WriteSoundFile("scene_tone.ogg", MakeTone(1.0, 1, 22050, 440, 2000), 1, 22050);
        for (const std::string& name : soundNames)
            list += " {Name = '" + name + "', File = 'scene_tone.ogg'},";
    }
    WriteTestFile("audiolist.audio", list + " }");
    sounds = std::make_unique<SoundManager>(&platform.window);
    particles = std::make_unique<ParticleManager>();
}

SceneTestBed::~SceneTestBed()
{
    // Effects hand their sprites back to the sprite manager, which goes last.
    particles.reset();
    sounds.reset();
}

Sound* SceneTestBed::GetSound(const std::string& name) const { return sounds->GetByName(name, false); }

bool SceneTestBed::TakePlayed(const std::string& name) const
{
    Sound* sound = GetSound(name);
    if (!sound)
        return false;
    const bool playing = sound->IsPlaying(0);
    sound->StopAll();
    return playing;
}
