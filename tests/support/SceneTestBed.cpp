/*
 * Builds a world scene's surroundings from test files and reads back what the scene did. The sound
 * list and tone file are written before the sound manager exists. Effects are written as
 * ".particle" text, and DrawnNames turns the recorded vertices into names.
 */
#include "support/SceneTestBed.h"

#include "engine/Sound/Sound.h"
#include "support/SoundTestBed.h"
#include "support/TestFiles.h"
#include "support/VorbisEncoder.h"

#include <algorithm>
#include <cmath>

SceneTestBed::SceneTestBed(const std::vector<std::string>& soundNames)
{
    std::string list = "audiolist = {";
    // With no sound names, no tone file is written and the list is just "audiolist = { }".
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
    // The sound manager then goes before the sprite harness's window, log and files.
    sounds.reset();
}

Sound* SceneTestBed::GetSound(const std::string& name) const { return sounds->GetByName(name, false); }

bool SceneTestBed::TakePlayed(const std::string& name) const
{
    Sound* sound = GetSound(name);
    // A name the manager does not know counts as not played.
    if (!sound)
        return false;
    const bool playing = sound->IsPlaying(0);
    // Stopping the sound means a later call is true only if the sound was started again.
    sound->StopAll();
    return playing;
}

std::string SceneTestBed::Emitter(int x, int tenths, int start, bool loop)
{
    // The trailing comma lets emitters be concatenated straight into WriteEffect's table.
    return "{ Sprite = {Image = 'pic.png', Pos = {" + std::to_string(x) +
           ", 0}}, PartSysStartTime = " + std::to_string(start) + ", PartSysLifeTime = " + std::to_string(tenths) +
           ", Loop = " + (loop ? "1" : "0") +
           ", ParticlesQuota = 30, PerSecond = 120, LifeTime = 10, RandDirection = 0, Velocity = 0,"
           " SizeList = {{100, 100, 0}, {100, 100, 100}} },";
}

void SceneTestBed::WriteEffect(const std::string& name, const std::string& emitters)
{
    WriteTestFile(name + ".particle", name + " = { " + emitters + " }");
}

std::vector<std::string> SceneTestBed::DrawnNames(const std::function<void()>& draw,
                                                  const std::map<int, std::string>& names)
{
    const std::vector<platform::Vertex> v = Drawn(draw);
    std::vector<std::string> drawn;
    // Vertices are taken four at a time, one quad each, and trailing vertices that do not make a
    // whole quad are ignored.
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
        const float left = std::min({v[q].x, v[q + 1].x, v[q + 2].x, v[q + 3].x});
        // The left edge is rounded to match a key, so a quad from 4.6 to 6.6 becomes lround(4.6) =
        // 5 and gets names[5].
        const auto found = names.find(static_cast<int>(std::lround(left)));
        const std::string name = found != names.end() ? found->second : "?";
        // A name is added only the first time it is seen, so the list keeps the order of first
        // drawing.
        if (std::find(drawn.begin(), drawn.end(), name) == drawn.end())
            drawn.push_back(name);
    }
    return drawn;
}
