// The media lint: checks the data directory the build wrote (build/media)
// against the manifest (media/manifest/*.lua): every file, table, frame,
// glyph, emitter, sound and level the code needs, read through the engine's
// own script reader and sound code where the engine has them.
#include "ArtData.h"
#include "engine/File/FileSysManager.h"
#include "engine/Gui/Font.h"
#include "engine/Gui/GuiButton.h"
#include "engine/Gui/GuiCheckBox.h"
#include "engine/Gui/GuiEdit.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiImage.h"
#include "engine/Gui/GuiList.h"
#include "engine/Gui/GuiSlider.h"
#include "engine/Gui/GuiText.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Render/Sprite.h"
#include "engine/Script/LuaLoops.h"
#include "engine/Script/LuaScript.h"
#include "engine/Sound/OggStream.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "engine/Util/Moveable.h"
#include "game/scenes/Scene.h"
#include "support/GuiHarness.h"
#include "support/Reports.h"
#include "support/SoundTestBed.h"
#include "support/SpriteHarness.h"
#include "tools/levelc/LevelCheck.h"
#include "tools/levelc/LevelRecord.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>

namespace {

using artdata::MediaPath;

void CountEntries(LuaScript& script, const std::string& name, int& tables, int& positional);

const std::string kMedia = std::string(ORV_BINARY_DIR) + "/media";

struct ScriptNeed {
    std::string file;
    std::vector<std::string> tables;
    std::vector<std::pair<std::string, int>> lists; // array of file names, at least this many
    struct Sprite {
        std::string name;
        int frames = 1;
        int cellW = 0, cellH = 0;
        bool track = false; // drawn only through its key track
    };
    std::vector<Sprite> sprites;
    std::vector<std::string> strings;                 // globals that must be texts
    std::vector<std::pair<std::string, int>> paths;   // key paths, at least this many keys
    std::vector<std::string> layouts;                 // scene layout tables
    std::vector<std::pair<std::string, float>> clips; // clips waited for, and the seconds they may take
};

struct ParticleNeed {
    std::string name;
    int emitters = 1;
    bool ends = false, loops = false, firstEnds = false;
    std::vector<int> waited; // emitters, counted from 0, that the game waits to end
};

struct SoundNeed {
    std::string name, list;
    int type = 0;
    bool loop = false;
    int cache = 0;
};

struct WindowNeed {
    std::string file, name;
    std::vector<std::pair<std::string, std::string>> widgets; // name, type
};

struct Manifest {
    std::vector<std::string> files;
    std::vector<ScriptNeed> scripts;
    std::vector<std::pair<std::string, std::string>> fonts;
    std::vector<ParticleNeed> particles;
    std::vector<SoundNeed> sounds;
    std::vector<int> worlds;
    std::vector<WindowNeed> windows;
};

std::string Text(const LuaObject& o) { return o.IsString() ? o.ToString() : ""; }

double Number(const LuaObject& table, const char* key, double def)
{
    LuaObject v = table.GetField(key);
    return v.IsNumber() ? v.ToNumber() : def;
}

bool Flag(const LuaObject& table, const char* key)
{
    LuaObject v = table.GetField(key);
    return !v.IsNil() && !(v.IsNumber() && v.ToNumber() == 0);
}

// Reads one manifest file with the engine's script reader.
void ReadManifest(const std::string& path, Manifest& m)
{
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    LuaScript script;
    ASSERT_EQ(script.DoBuffer(text.data(), text.size(), path), 0) << path;
    LuaObject manifest = script.GetGlobal("manifest");
    ASSERT_TRUE(manifest.IsTable()) << path;
    ForEachElement(manifest.GetField("files"), [&](const LuaObject& f) { m.files.push_back(Text(f)); });
    ForEachElement(manifest.GetField("scripts"), [&](const LuaObject& e) {
        ScriptNeed need;
        need.file = Text(e.GetField("file"));
        ForEachElement(e.GetField("tables"), [&](const LuaObject& t) { need.tables.push_back(Text(t)); });
        ForEachElement(e.GetField("lists"), [&](const LuaObject& l) {
            need.lists.push_back({Text(l.GetField("name")), static_cast<int>(Number(l, "min", 1))});
        });
        ForEachElement(e.GetField("sprites"), [&](const LuaObject& sp) {
            ScriptNeed::Sprite sprite;
            sprite.name = Text(sp.GetField("name"));
            sprite.frames = static_cast<int>(Number(sp, "frames", 1));
            float w = 0, h = 0;
            if (sp.GetField("cell").GetFloats2(w, h)) {
                sprite.cellW = static_cast<int>(w);
                sprite.cellH = static_cast<int>(h);
            }
            sprite.track = Flag(sp, "track");
            need.sprites.push_back(sprite);
        });
        ForEachElement(e.GetField("strings"), [&](const LuaObject& t) { need.strings.push_back(Text(t)); });
        ForEachElement(e.GetField("paths"), [&](const LuaObject& p) {
            need.paths.push_back({Text(p.GetField("name")), static_cast<int>(Number(p, "min", 1))});
        });
        ForEachElement(e.GetField("layouts"), [&](const LuaObject& t) { need.layouts.push_back(Text(t)); });
        ForEachElement(e.GetField("clips"), [&](const LuaObject& c) {
            need.clips.push_back({Text(c.GetField("name")), static_cast<float>(Number(c, "within", 10))});
        });
        m.scripts.push_back(need);
    });
    ForEachElement(manifest.GetField("fonts"), [&](const LuaObject& f) {
        m.fonts.push_back({Text(f.GetField("file")), Text(f.GetField("glyphs"))});
    });
    ForEachElement(manifest.GetField("particles"), [&](const LuaObject& p) {
        ParticleNeed need;
        need.name = Text(p.GetField("name"));
        need.emitters = static_cast<int>(Number(p, "emitters", 1));
        need.ends = Flag(p, "ends");
        need.loops = Flag(p, "loops");
        need.firstEnds = Flag(p, "first_ends");
        ForEachElement(p.GetField("waits_on"),
                       [&](const LuaObject& k) { need.waited.push_back(static_cast<int>(k.ToNumber())); });
        m.particles.push_back(need);
    });
    ForEachElement(manifest.GetField("sounds"), [&](const LuaObject& e) {
        SoundNeed need;
        need.name = Text(e.GetField("name"));
        need.list = Text(e.GetField("list"));
        need.type = static_cast<int>(Number(e, "type", 0));
        need.loop = Flag(e, "loop");
        need.cache = static_cast<int>(Number(e, "cache", 0));
        m.sounds.push_back(need);
    });
    ForEachElement(manifest.GetField("windows"), [&](const LuaObject& w) {
        WindowNeed need;
        need.file = Text(w.GetField("file"));
        need.name = Text(w.GetField("name"));
        ForEachElement(w.GetField("widgets"), [&](const LuaObject& e) {
            need.widgets.push_back({Text(e.GetField("name")), Text(e.GetField("type"))});
        });
        m.windows.push_back(need);
    });
    ForEachElement(manifest.GetField("levels").GetField("worlds"),
                   [&](const LuaObject& w) { m.worlds.push_back(static_cast<int>(w.ToNumber())); });
}

const Manifest& TheManifest()
{
    static Manifest m = [] {
        Manifest all;
        std::vector<std::string> paths;
        for (const auto& e : std::filesystem::directory_iterator(std::string(ORV_SOURCE_DIR) + "/media/manifest"))
            if (e.path().extension() == ".lua")
                paths.push_back(e.path());
        std::sort(paths.begin(), paths.end());
        for (const auto& p : paths)
            ReadManifest(p, all);
        return all;
    }();
    return m;
}

bool Exists(const std::string& name) { return std::filesystem::is_regular_file(MediaPath(name)); }

// The engine's file system on build/media, with a log, as the game has them.
struct MediaFiles {
    SoundTestBed bed;
    MediaFiles() { bed.files.AddDirectory(kMedia); }
};

} // namespace

TEST(MediaManifest, NamesWhatTheGameNeeds)
{
    const Manifest& m = TheManifest();
    EXPECT_GE(m.scripts.size(), 8u);
    EXPECT_EQ(m.particles.size(), 150u);
    std::set<std::string> names;
    for (const auto& s : m.sounds) {
        EXPECT_TRUE(names.insert(s.name).second) << s.name << " is named twice";
    }
    EXPECT_EQ(m.sounds.size(), 95u); // the 93 of the game and the GUI's two
    EXPECT_EQ(m.worlds, (std::vector<int>{11, 11, 10, 8, 7}));
}

TEST(MediaManifest, EveryFileIsThere)
{
    for (const auto& f : TheManifest().files) {
        EXPECT_TRUE(Exists(f)) << f;
    }
}

TEST(MediaManifest, EveryScriptRunsUnderTheEnginesReader)
{
    MediaFiles media;
    for (const auto& need : TheManifest().scripts) {
        SCOPED_TRACE(need.file);
        ASSERT_TRUE(Exists(need.file));
        LuaScript script;
        // A missing file or a broken script is reported, and any report fails the test.
        ASSERT_EQ(script.DoFile(need.file, true), 0);
        for (const auto& t : need.tables) {
            EXPECT_TRUE(script.GetGlobal(t).IsTable()) << t;
        }
        for (const auto& s : need.sprites)
            EXPECT_TRUE(script.GetGlobal(s.name).IsTable()) << s.name;
        for (const auto& [name, min] : need.lists) {
            LuaObject list = script.GetGlobal(name);
            ASSERT_TRUE(list.IsTable()) << name;
            int n = 0;
            for (;; ++n) {
                LuaObject e = list.GetElement(n + 1);
                if (e.IsNil())
                    break;
                ASSERT_TRUE(e.IsString()) << name << "[" << n + 1 << "]";
                EXPECT_TRUE(Exists(e.ToString())) << name << " names " << e.ToString();
            }
            EXPECT_GE(n, min) << name;
        }
        for (const auto& name : need.strings) {
            LuaObject text = script.GetGlobal(name);
            EXPECT_TRUE(text.IsString() && *text.ToString()) << name << " is no text";
        }
        for (const auto& [name, min] : need.paths) {
            Moveable path;
            path.Load(need.file, name);
            EXPECT_GE(path.GetSize(), min) << name;
        }
    }
}

// A scene layout gives an object for each of its entries, every picture
// found, and every animated object a key track: the layout draws those on
// their tracks, and without one they would never show.
TEST(MediaManifest, EveryLayoutLoadsWithItsPictures)
{
    SpriteHarness engine;
    engine.files.AddDirectory(kMedia);
    for (const auto& need : TheManifest().scripts) {
        for (const auto& table : need.layouts) {
            SCOPED_TRACE(need.file + ": " + table);
            Scene scene;
            scene.LoadSceneTable(need.file, table);
            int entries = 0, positional = 0;
            LuaScript counter;
            ASSERT_EQ(counter.DoFile(need.file, true), 0);
            CountEntries(counter, table, entries, positional);
            EXPECT_EQ(entries, positional) << "layout entries must be positional, in drawing order";
            EXPECT_GE(entries, 1);
            EXPECT_EQ(scene.GetObjects().size(), static_cast<size_t>(entries));
            int index = 0;
            for (const SceneObject& object : scene.GetObjects()) {
                ++index;
                const bool animated = object.Type != SceneObject::kSprite && object.Type != SceneObject::kMeshSprite &&
                                      object.Type != SceneObject::kLeaves;
                if (animated) {
                    EXPECT_GT(static_cast<const AnimSprite*>(object.object)->GetKeyCount(), 0u)
                        << "entry " << index << " has no key track and is never drawn";
                }
            }
        }
    }
    for (const std::string& line : engine.LogLines()) {
        EXPECT_EQ(line.find("File not load"), std::string::npos) << line;
    }
}

TEST(MediaManifest, SpritesHaveTheirFrames)
{
    SpriteHarness engine;
    engine.files.AddDirectory(kMedia);
    for (const auto& need : TheManifest().scripts) {
        for (const auto& s : need.sprites) {
            SCOPED_TRACE(need.file + ": " + s.name);
            AnimSprite* sprite = engine.sprites.CreateAnimSpriteFromFile(need.file, s.name);
            ASSERT_NE(sprite, nullptr);
            EXPECT_TRUE(Exists(sprite->GetImageName())) << sprite->GetImageName();
            ASSERT_GE(sprite->GetFrameCount(), static_cast<size_t>(s.frames));
            if (s.track) {
                EXPECT_GT(sprite->GetKeyCount(), 0u) << "without a key track it is never drawn";
            }
            for (int i = 0; i < s.frames && s.cellW; ++i) {
                const Rect& frame = sprite->GetFrame(static_cast<uint16_t>(i));
                EXPECT_EQ(frame.x2 - frame.x1, s.cellW) << "frame " << i;
                EXPECT_EQ(frame.y2 - frame.y1, s.cellH) << "frame " << i;
            }
        }
    }
}

namespace {

// What a frame's edge picks up from the texel just outside it when the frame
// is drawn larger than its texels (full screen on a bigger desktop, a
// stretched sprite): linear filtering mixes the two. Where the frame is clear
// at its edge, a texel of something else beside it shows as a thin line or
// dots beside the sprite. (Where the frame's own edge is painted, as in tiles
// cut from one picture, the two blend at most a little.) The picture's own
// border needs nothing: the renderer clamps a sprite that stays inside it.
std::string ForeignEdge(const art::Image& picture, const Rect& frame)
{
    const int x1 = static_cast<int>(frame.x1), y1 = static_cast<int>(frame.y1);
    const int x2 = static_cast<int>(frame.x2), y2 = static_cast<int>(frame.y2);
    int foreign = 0;
    std::string first;
    auto check = [&](int ox, int oy, int ex, int ey) {
        if (ox < 0 || oy < 0 || ox >= picture.Width() || oy >= picture.Height())
            return;
        if (picture.Alpha(ex, ey) < 0.1 && picture.Alpha(ox, oy) > 0.25 && foreign++ == 0)
            first = "(" + std::to_string(ox) + ", " + std::to_string(oy) + ")";
    };
    for (int x = x1; x < x2; ++x) {
        check(x, y1 - 1, x, y1);
        check(x, y2, x, y2 - 1);
    }
    for (int y = y1; y < y2; ++y) {
        check(x1 - 1, y, x1, y);
        check(x2, y, x2 - 1, y);
    }
    return foreign ? std::to_string(foreign) + " texels beside it, the first at " + first : "";
}

} // namespace

TEST(MediaManifest, SpriteFramesPickUpNothingFromBesideThem)
{
    SpriteHarness engine;
    engine.files.AddDirectory(kMedia);
    int frames = 0;
    for (const auto& need : TheManifest().scripts) {
        for (const auto& s : need.sprites) {
            SCOPED_TRACE(need.file + ": " + s.name);
            AnimSprite* sprite = engine.sprites.CreateAnimSpriteFromFile(need.file, s.name);
            ASSERT_NE(sprite, nullptr);
            const std::string image = sprite->GetImageName();
            if (!Exists(image))
                continue;
            const art::Image picture = artdata::ReadPicture(image);
            for (size_t i = 0; i < sprite->GetFrameCount(); ++i, ++frames)
                EXPECT_EQ(ForeignEdge(picture, sprite->GetFrame(static_cast<uint16_t>(i))), "") << "frame " << i;
        }
    }
    EXPECT_GE(frames, 100);
}

// A clip the game waits for holds its last key (a clip track of Type 2) and
// gets there in time; one that runs for ever would keep a stage waiting.
TEST(MediaManifest, ClipsTheGameWaitsForEndByThemselves)
{
    SpriteHarness engine;
    engine.files.AddDirectory(kMedia);
    int clips = 0;
    for (const auto& need : TheManifest().scripts) {
        for (const auto& [name, within] : need.clips) {
            SCOPED_TRACE(need.file + ": " + name);
            ++clips;
            AnimSprite* sprite = engine.sprites.CreateAnimSpriteFromFile(need.file, name);
            ASSERT_NE(sprite, nullptr);
            EXPECT_TRUE(Exists(sprite->GetImageName())) << sprite->GetImageName();
            EXPECT_TRUE(sprite->IsClipRunning()) << "it has ended before it began";
            const float dt = 1.0f / 60.0f;
            float t = 0.0f;
            for (; t < within && sprite->IsClipRunning(); t += dt)
                sprite->Update(dt);
            EXPECT_FALSE(sprite->IsClipRunning()) << "still running after " << within << " seconds";
        }
    }
    EXPECT_GE(clips, 1);
}

TEST(MediaManifest, FontsHaveTheGlyphsTheirTextsUse)
{
    for (const auto& [file, glyphs] : TheManifest().fonts) {
        artdata::Script font(file);
        ASSERT_EQ(font.Error(), "") << file;
        std::set<int> codes;
        for (const auto& row : font.Rows({"CharList"}))
            if (!row.empty())
                codes.insert(static_cast<int>(row[0]));
        for (unsigned char c : glyphs) {
            EXPECT_TRUE(codes.count(c)) << file << " has no '" << c << "'";
        }
        EXPECT_TRUE(Exists(font.String({"Image"}))) << file;
    }
}

namespace {

// Entries of a table that are tables, and how many of them are positional.
void CountEntries(LuaScript& script, const std::string& name, int& tables, int& positional)
{
    LuaObject table = script.GetGlobal(name);
    tables = 0;
    ForEachValue(table, [&](const LuaObject& value) { tables += value.IsTable(); });
    for (positional = 0; table.GetElement(positional + 1).IsTable(); ++positional) {}
}

// Runs an effect on the engine's frame steps until it is no longer alive
// (or `seconds` have passed); the effect time at which it died, or -1.
float RunUntilDead(ParticleSystem& fx, float seconds, std::vector<bool>* emitted = nullptr)
{
    const float dt = 1.0f / 60.0f;
    for (float t = 0.0f; t < seconds; t += dt) {
        if (!fx.IsAlive())
            return t;
        fx.Update(dt);
        for (unsigned i = 0; emitted && i < fx.GetEmitterCount(); ++i)
            if (fx.GetBaseParticleSystem(i)->GetLiveCount() > 0)
                (*emitted)[i] = true;
    }
    return fx.IsAlive() ? -1.0f : seconds;
}

} // namespace

TEST(MediaManifest, ParticleEffectsHaveTheirEmittersAndEndAsTheGameNeeds)
{
    SpriteHarness engine;
    engine.files.AddDirectory(kMedia);
    for (const auto& need : TheManifest().particles) {
        SCOPED_TRACE(need.name);
        std::string file = need.name + ".particle";
        ASSERT_TRUE(Exists(file));
        {
            // Emitters are positional entries, so their order is the written order.
            LuaScript script;
            ASSERT_EQ(script.DoFile(file, true), 0);
            int tables = -1, positional = -1;
            CountEntries(script, need.name, tables, positional);
            EXPECT_EQ(tables, positional) << "emitters must be positional entries";
        }
        ParticleSystem fx(file, need.name);
        ASSERT_GE(fx.GetEmitterCount(), static_cast<unsigned>(need.emitters));
        for (unsigned i = 0; i < fx.GetEmitterCount(); ++i) {
            std::string image = fx.GetBaseParticleSystem(i)->GetSprite()->GetImageName();
            EXPECT_TRUE(Exists(image)) << "emitter " << i + 1 << " draws " << image;
        }
        std::vector<bool> emitted(fx.GetEmitterCount(), false);
        float died = RunUntilDead(fx, 20.0f, &emitted);
        for (unsigned i = 0; i < emitted.size(); ++i) {
            EXPECT_TRUE(emitted[i]) << "emitter " << i + 1 << " never shows a particle";
        }
        if (need.ends) {
            EXPECT_GE(died, 0.0f) << "the game waits for this effect to end";
            EXPECT_LE(died, 10.0f);
        }
        if (need.loops) {
            EXPECT_LT(died, 0.0f) << "the game keeps this effect until it stops it";
            // Stopped by the game (a flight arriving), it fades out by itself.
            fx.SetLoop(false);
            float faded = RunUntilDead(fx, 10.0f);
            EXPECT_GE(faded, 0.0f) << "it must die out once its loop is switched off";
        }
        if (need.firstEnds) {
            ParticleSystem again(file, need.name);
            const float dt = 1.0f / 60.0f;
            float t = 0.0f;
            for (; t < 20.0f && again.IsEmitterAlive(0); t += dt)
                again.Update(dt);
            EXPECT_FALSE(again.IsEmitterAlive(0)) << "the game waits for emitter 1 to end";
            EXPECT_GE(t, 1.0f);
            EXPECT_LE(t, 15.0f);
        }
        float before = -1.0f;
        for (int k : need.waited) {
            // The game goes on when this emitter has ended; one that never
            // ends would hold its step for good.
            ParticleSystem again(file, need.name);
            ASSERT_LT(k, static_cast<int>(again.GetEmitterCount())) << "the game waits on emitter " << k;
            float t = 0.0f;
            for (; t < 20.0f && again.IsEmitterAlive(static_cast<unsigned>(k)); t += 1.0f / 60.0f)
                again.Update(1.0f / 60.0f);
            EXPECT_FALSE(again.IsEmitterAlive(static_cast<unsigned>(k))) << "emitter " << k << " never ends";
            EXPECT_LE(t, 10.0f) << "emitter " << k;
            // The steps come in the listed order: one ending later than the
            // next would be passed over.
            EXPECT_GE(t, before) << "emitter " << k << " ends before the one listed ahead of it";
            before = t;
        }
    }
}

namespace {

// Names, files and caches of a sound list, read with the engine's reader.
std::map<std::string, std::pair<std::string, int>> ListEntries(const std::string& file, const std::string& table)
{
    std::map<std::string, std::pair<std::string, int>> entries;
    LuaScript script;
    EXPECT_EQ(script.DoFile(file, true), 0) << file;
    LuaObject list = script.GetGlobal(table);
    for (int i = 1;; ++i) {
        LuaObject e = list.GetElement(i);
        if (!e.IsTable())
            break;
        std::string name = e.GetField("Name").ToString();
        std::string path = e.GetField("File").ToString();
        entries[name] = {path, static_cast<int>(Number(e, "Cache", 1))};
    }
    return entries;
}

// The whole of a sound as the engine's decoder delivers it.
std::vector<int16_t> Decode(const std::string& file, int& channels)
{
    OggStream stream;
    if (!stream.Open(file))
        return {};
    channels = stream.GetFormat().channels;
    std::vector<int16_t> pcm(static_cast<size_t>(stream.GetTotalBytes()) / 2);
    stream.Read(pcm.data(), stream.GetTotalBytes(), false);
    return pcm;
}

} // namespace

TEST(MediaManifest, EverySoundIsInItsListDecodesAndStreamsWhereItIsFaded)
{
    MediaFiles media;
    SoundManager manager(nullptr); // reads "audiolist.audio" itself
    manager.LoadAudioList("audiolist1.audio", "audiolist1");
    std::map<std::string, std::map<std::string, std::pair<std::string, int>>> lists;
    lists["audiolist"] = ListEntries("audiolist.audio", "audiolist");
    lists["audiolist1"] = ListEntries("audiolist1.audio", "audiolist1");
    for (const auto& need : TheManifest().sounds) {
        SCOPED_TRACE(need.name);
        auto& list = lists[need.list];
        ASSERT_TRUE(list.count(need.name)) << "not in " << need.list;
        Sound* sound = manager.GetByName(need.name, false);
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(sound->Prepare()) << list[need.name].first << " did not decode";
        EXPECT_EQ(sound->GetType(), need.type == 1 ? SoundType::Music : SoundType::Sound);
        if (need.cache) {
            EXPECT_EQ(list[need.name].second, need.cache);
        }
    }
}

TEST(MediaManifest, LoopingSoundsJoinTheirEndToTheirStartWithoutAClick)
{
    MediaFiles media;
    auto entries = ListEntries("audiolist1.audio", "audiolist1");
    for (const auto& need : TheManifest().sounds) {
        if (!need.loop)
            continue;
        SCOPED_TRACE(need.name);
        int channels = 1;
        std::vector<int16_t> pcm = Decode(entries[need.name].first, channels);
        ASSERT_GE(pcm.size(), 4000u);
        if (need.type == 1) {
            EXPECT_EQ(channels, 2);
        }
        size_t frames = pcm.size() / channels;
        for (int c = 0; c < channels; ++c) {
            auto at = [&](size_t i) { return double(pcm[(i % frames) * channels + c]) / 32768.0; };
            // The step across the seam must look like the steps around it.
            double around = 0.0;
            for (size_t i = frames - 441; i < frames + 441; ++i)
                if (i != frames - 1)
                    around = std::max(around, std::fabs(at(i + 1) - at(i)));
            double seam = std::fabs(at(0) - at(frames - 1));
            EXPECT_LE(seam, around * 1.5 + 0.01) << "channel " << c;
        }
    }
}

// A loop whose recipe runs longer than its notes (or fades out and in) joins
// without a click but falls silent for a moment every time round: streamed
// loops keep sounding across the seam.
TEST(MediaManifest, StreamedLoopsKeepTheirLoudnessAcrossTheSeam)
{
    MediaFiles media;
    auto entries = ListEntries("audiolist1.audio", "audiolist1");
    for (const auto& need : TheManifest().sounds) {
        if (!need.loop || need.type != 1)
            continue;
        SCOPED_TRACE(need.name);
        int channels = 1;
        std::vector<int16_t> pcm = Decode(entries[need.name].first, channels);
        const size_t window = 44100 / 4 * static_cast<size_t>(channels); // a quarter of a second
        ASSERT_GE(pcm.size(), 8 * window);
        auto rms = [&](size_t from, size_t count) {
            double sum = 0.0;
            for (size_t i = from; i < from + count; ++i)
                sum += double(pcm[i]) * double(pcm[i]);
            return std::sqrt(sum / double(count));
        };
        const double whole = rms(0, pcm.size());
        // A last bar may die down, but not into silence.
        EXPECT_GT(rms(0, window), whole * 0.15) << "the loop starts in a hush";
        EXPECT_GT(rms(pcm.size() - window, window), whole * 0.15) << "the loop ends in a hush";
    }
}

TEST(MediaManifest, EveryLevelIsThereValidAndWinnable)
{
    const Manifest& m = TheManifest();
    int wallStyles = 0;
    {
        artdata::Script walls("walls_list.lua");
        wallStyles = static_cast<int>(walls.Rows({"walls_list"}).size());
        if (walls.Push({"walls_list"}) == LUA_TTABLE)
            wallStyles = static_cast<int>(lua_objlen(walls.L(), -1));
        lua_pop(walls.L(), 1);
    }
    ASSERT_GE(wallStyles, 1);
    for (size_t w = 0; w < m.worlds.size(); ++w) {
        for (int n = 1; n <= m.worlds[w]; ++n) {
            std::string name = levelc::LevelFileName(static_cast<int>(w) + 1, n);
            SCOPED_TRACE(name);
            std::ifstream in(MediaPath(name), std::ios::binary);
            ASSERT_TRUE(in) << "missing";
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
            levelc::LevelRecord level;
            std::string error;
            ASSERT_TRUE(levelc::Decode(bytes, level, error)) << error;
            levelc::CheckOptions options;
            options.world = static_cast<int>(w) + 1;
            options.number = n;
            options.wallStyles = wallStyles;
            // Boards without refill are solved here again; the test player's
            // games on the others ran when the build compiled the level.
            options.play = level.noRefill != 0;
            levelc::CheckReport report = levelc::CheckLevel(level, options);
            for (const auto& p : report.problems) {
                ADD_FAILURE() << p;
            }
        }
    }
}

namespace {

// The widget of that name in the window, when it is of the named type.
bool HasWidget(const GuiContainer* window, const std::string& name, const std::string& type)
{
    if (type == "button")
        return Find<GuiButton>(window, name);
    if (type == "text")
        return Find<GuiText>(window, name);
    if (type == "checkbox")
        return Find<GuiCheckBox>(window, name);
    if (type == "slider")
        return Find<GuiSlider>(window, name);
    if (type == "list")
        return Find<GuiList>(window, name);
    if (type == "edit")
        return Find<GuiEdit>(window, name);
    if (type == "image")
        return Find<GuiImage>(window, name);
    ADD_FAILURE() << "no widget type " << type;
    return false;
}

// The names of the global tables of a script in the data directory.
std::vector<std::string> GlobalTables(const std::string& file)
{
    std::vector<std::string> names;
    artdata::Script script(file);
    EXPECT_EQ(script.Error(), "") << file;
    lua_State* state = script.L();
    lua_pushvalue(state, LUA_GLOBALSINDEX);
    lua_pushnil(state);
    while (lua_next(state, -2)) {
        if (lua_type(state, -2) == LUA_TSTRING && lua_istable(state, -1))
            names.emplace_back(lua_tostring(state, -2));
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    for (const char* library : {"string", "table", "math", "coroutine", "_G"})
        names.erase(std::remove(names.begin(), names.end(), library), names.end());
    return names;
}

} // namespace

TEST(MediaManifest, EveryWindowHasItsWidgetsOfTheirTypes)
{
    GuiHarness engine;
    engine.files.AddDirectory(kMedia);
    ASSERT_FALSE(TheManifest().windows.empty());
    for (const auto& need : TheManifest().windows) {
        SCOPED_TRACE(need.file + ": " + need.name);
        // Any report (a missing file or table, a name taken twice) fails the test.
        GuiContainer* window = engine.gui.CreateContainer(need.file, need.name);
        for (const auto& [name, type] : need.widgets) {
            EXPECT_TRUE(HasWidget(window, name, type)) << name << " is no " << type;
        }
    }
}

TEST(MediaManifest, EveryWindowFileLoadsWithItsPicturesAndFonts)
{
    GuiHarness engine;
    engine.files.AddDirectory(kMedia);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kMedia)) {
        if (entry.path().extension() != ".gui")
            continue;
        ++files;
        const std::string file = entry.path().filename().string();
        for (const std::string& table : GlobalTables(file)) {
            SCOPED_TRACE(file + ": " + table);
            engine.gui.CreateContainer(file, table);
        }
    }
    EXPECT_GE(files, 1);
    // Every picture any window or font asked for was found, and every font has glyphs.
    for (const std::string& line : engine.LogLines()) {
        EXPECT_EQ(line.find("File not load"), std::string::npos) << line;
    }
    for (const auto& entry : std::filesystem::directory_iterator(kMedia)) {
        if (entry.path().extension() != ".fnt")
            continue;
        Font* font = engine.fonts.GetFont(entry.path().filename().string());
        EXPECT_NE(font->GetImage(), nullptr) << entry.path();
        EXPECT_GT(font->GetCount(), 0) << entry.path();
    }
}

namespace {

// The four numbers of the table on top of the stack at key, or none.
std::vector<double> Four(lua_State* state, const char* key)
{
    std::vector<double> values;
    lua_getfield(state, -1, key);
    for (int i = 1; lua_istable(state, -1) && i <= 4; ++i) {
        lua_rawgeti(state, -1, i);
        if (lua_type(state, -1) == LUA_TNUMBER)
            values.push_back(lua_tonumber(state, -1));
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    return values;
}

} // namespace

// A text edit draws its cursor from its font's picture: the rectangle must be
// the one the font baker left there.
TEST(MediaManifest, EveryEditsCursorIsItsFontsCursor)
{
    int edits = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kMedia)) {
        if (entry.path().extension() != ".gui")
            continue;
        const std::string file = entry.path().filename().string();
        artdata::Script gui(file);
        for (const std::string& table : GlobalTables(file)) {
            lua_State* state = gui.L();
            lua_getglobal(state, table.c_str());
            for (int i = 1;; ++i) {
                lua_rawgeti(state, -1, i);
                if (!lua_istable(state, -1)) {
                    lua_pop(state, 1);
                    break;
                }
                lua_getfield(state, -1, "Type");
                std::string type = lua_isstring(state, -1) ? lua_tostring(state, -1) : "";
                lua_pop(state, 1);
                lua_getfield(state, -1, "Font");
                std::string font = lua_isstring(state, -1) ? lua_tostring(state, -1) : "";
                lua_pop(state, 1);
                if (type == "edit") {
                    ++edits;
                    std::vector<double> cursor = Four(state, "CursorRect");
                    artdata::Script fnt(font);
                    lua_getglobal(fnt.L(), "_G");
                    EXPECT_EQ(cursor, Four(fnt.L(), "CursorRect")) << file << ": " << table << " edit " << i;
                    lua_pop(fnt.L(), 1);
                }
                lua_pop(state, 1);
            }
            lua_pop(state, 1);
        }
    }
    EXPECT_GE(edits, 1);
}
