// The media lint: checks the data directory the build wrote (build/media)
// against the manifest (media/manifest/*.lua): every file, table, frame,
// glyph, emitter, sound and level the code needs, read through the engine's
// own script reader and sound code where the engine has them.
#include "ArtData.h"
#include "support/SoundTestBed.h"
#include "engine/File/FileSysManager.h"
#include "engine/Script/LuaLoops.h"
#include "engine/Script/LuaScript.h"
#include "engine/Sound/OggStream.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "support/Reports.h"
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

const std::string kMedia = std::string(ORV_BINARY_DIR) + "/media";

struct ScriptNeed {
    std::string file;
    std::vector<std::string> tables;
    std::vector<std::pair<std::string, int>> lists; // array of file names, at least this many
    struct Sprite {
        std::string name;
        int frames = 1;
        int cellW = 0, cellH = 0;
    };
    std::vector<Sprite> sprites;
};

struct ParticleNeed {
    std::string name;
    int emitters = 1;
    bool ends = false, loops = false, firstEnds = false;
};

struct SoundNeed {
    std::string name, list;
    int type = 0;
    bool loop = false;
    int cache = 0;
};

struct Manifest {
    std::vector<std::string> files;
    std::vector<ScriptNeed> scripts;
    std::vector<std::pair<std::string, std::string>> fonts;
    std::vector<ParticleNeed> particles;
    std::vector<SoundNeed> sounds;
    std::vector<int> worlds;
};

// Reads one manifest file (plain Lua: the manifest is the test's own input).
void ReadManifest(const std::string& path, Manifest& m)
{
    artdata::Script s(path);
    ASSERT_EQ(s.Error(), "") << path;
    lua_State* L = s.L();
    auto count = [&](const std::vector<std::string>& where) {
        int n = 0;
        if (s.Push(where) == LUA_TTABLE)
            n = static_cast<int>(lua_objlen(L, -1));
        lua_pop(L, 1);
        return n;
    };
    auto str = [&](std::vector<std::string> where, int i, const char* key = nullptr) {
        where.push_back(std::to_string(i));
        std::string v;
        s.Push({where[0]});
        for (size_t k = 1; k < where.size(); ++k) {
            if (!lua_istable(L, -1))
                break;
            const std::string& step = where[k];
            bool index = !step.empty() && std::isdigit(static_cast<unsigned char>(step[0]));
            if (index)
                lua_rawgeti(L, -1, std::stoi(step));
            else
                lua_getfield(L, -1, step.c_str());
            lua_remove(L, -2);
        }
        if (key && lua_istable(L, -1)) {
            lua_getfield(L, -1, key);
            lua_remove(L, -2);
        }
        if (lua_isstring(L, -1))
            v = lua_tostring(L, -1);
        lua_pop(L, 1);
        return v;
    };
    auto num = [&](std::vector<std::string> where, int i, const char* key, double def) {
        std::string v = str(where, i, key);
        return v.empty() ? def : std::stod(v);
    };
    auto flag = [&](std::vector<std::string> where, int i, const char* key) {
        where.push_back(std::to_string(i));
        s.Push({where[0]});
        for (size_t k = 1; k < where.size(); ++k) {
            if (!lua_istable(L, -1))
                break;
            const std::string& step = where[k];
            if (std::isdigit(static_cast<unsigned char>(step[0])))
                lua_rawgeti(L, -1, std::stoi(step));
            else
                lua_getfield(L, -1, step.c_str());
            lua_remove(L, -2);
        }
        bool v = false;
        if (lua_istable(L, -1)) {
            lua_getfield(L, -1, key);
            v = lua_toboolean(L, -1);
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        return v;
    };
    for (int i = 1; i <= count({"manifest", "files"}); ++i)
        m.files.push_back(str({"manifest", "files"}, i));
    for (int i = 1; i <= count({"manifest", "scripts"}); ++i) {
        ScriptNeed need;
        std::vector<std::string> at{"manifest", "scripts", std::to_string(i)};
        need.file = str({"manifest", "scripts"}, i, "file");
        auto sub = [&](const char* key) {
            auto w = at;
            w.push_back(key);
            return w;
        };
        for (int k = 1; k <= count(sub("tables")); ++k)
            need.tables.push_back(str(sub("tables"), k));
        for (int k = 1; k <= count(sub("lists")); ++k)
            need.lists.push_back({str(sub("lists"), k, "name"), int(num(sub("lists"), k, "min", 1))});
        for (int k = 1; k <= count(sub("sprites")); ++k) {
            ScriptNeed::Sprite sp;
            sp.name = str(sub("sprites"), k, "name");
            sp.frames = int(num(sub("sprites"), k, "frames", 1));
            auto cell = sub("sprites");
            cell.push_back(std::to_string(k));
            cell.push_back("cell");
            std::string w = str(cell, 1), h = str(cell, 2);
            if (!w.empty()) {
                sp.cellW = std::stoi(w);
                sp.cellH = std::stoi(h);
            }
            need.sprites.push_back(sp);
        }
        m.scripts.push_back(need);
    }
    for (int i = 1; i <= count({"manifest", "fonts"}); ++i)
        m.fonts.push_back({str({"manifest", "fonts"}, i, "file"), str({"manifest", "fonts"}, i, "glyphs")});
    for (int i = 1; i <= count({"manifest", "particles"}); ++i) {
        ParticleNeed p;
        std::vector<std::string> where{"manifest", "particles"};
        p.name = str(where, i, "name");
        p.emitters = int(num(where, i, "emitters", 1));
        p.ends = flag(where, i, "ends");
        p.loops = flag(where, i, "loops");
        p.firstEnds = flag(where, i, "first_ends");
        m.particles.push_back(p);
    }
    for (int i = 1; i <= count({"manifest", "sounds"}); ++i) {
        SoundNeed n;
        std::vector<std::string> where{"manifest", "sounds"};
        n.name = str(where, i, "name");
        n.list = str(where, i, "list");
        n.type = int(num(where, i, "type", 0));
        n.loop = flag(where, i, "loop");
        n.cache = int(num(where, i, "cache", 0));
        m.sounds.push_back(n);
    }
    for (int i = 1; i <= count({"manifest", "levels", "worlds"}); ++i)
        m.worlds.push_back(int(num({"manifest", "levels", "worlds"}, i, nullptr, 0)));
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

bool Exists(const std::string& name)
{
    return std::filesystem::is_regular_file(MediaPath(name));
}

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
    EXPECT_EQ(m.particles.size(), 28u);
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
    }
}

TEST(MediaManifest, SpritesHaveTheirFrames)
{
    for (const auto& need : TheManifest().scripts) {
        artdata::Script script(need.file);
        ASSERT_EQ(script.Error(), "") << need.file;
        for (const auto& s : need.sprites) {
            SCOPED_TRACE(need.file + ": " + s.name);
            std::string image = script.String({s.name, "Image"});
            ASSERT_TRUE(Exists(image)) << image;
            art::Image picture = artdata::ReadPicture(image);
            auto frames = artdata::SpriteFrames(script, s.name, picture.Width(), picture.Height());
            ASSERT_GE(static_cast<int>(frames.size()), s.frames);
            for (int i = 0; i < s.frames && s.cellW; ++i) {
                EXPECT_EQ(frames[i].Width(), s.cellW) << "frame " << i;
                EXPECT_EQ(frames[i].Height(), s.cellH) << "frame " << i;
            }
        }
    }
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

// What the lint needs to know of one emitter of an effect.
struct Emitter {
    std::string image;
    bool loops = false;
    double endsAt = 0.0; // seconds of effect time until its last particle is gone
    bool emits = false;
    int quota = 0;
};

double Number(const LuaObject& table, const char* key, double def)
{
    LuaObject v = table.GetField(key);
    return v.IsNumber() ? v.ToNumber() : def;
}

// The emitters of an effect, read as the engine reads them: every entry of the
// table that is a table with a "Sprite" table.
std::vector<Emitter> ReadEmitters(LuaScript& script, const std::string& name, int& tableEntries, int& positional)
{
    std::vector<Emitter> emitters;
    LuaObject table = script.GetGlobal(name);
    if (!table.IsTable())
        return emitters;
    tableEntries = 0;
    ForEachValue(table, [&](const LuaObject& value) { tableEntries += value.IsTable(); });
    for (positional = 0;; ++positional) {
        LuaObject e = table.GetElement(positional + 1);
        if (!e.IsTable())
            break;
        LuaObject sprite = e.GetField("Sprite");
        if (!sprite.IsTable())
            continue;
        Emitter em;
        LuaObject image = sprite.GetField("Image");
        em.image = image.IsString() ? image.ToString() : "";
        em.loops = Number(e, "Loop", 0) > 0;
        em.quota = static_cast<int>(Number(e, "ParticlesQuota", 0));
        double start = Number(e, "PartSysStartTime", 0) * 0.1;
        double window = Number(e, "PartSysLifeTime", 0) * 0.1;
        double life = Number(e, "LifeTime", 200) * 0.01;
        double extra = Number(e, "RandLifeTime", 0) * 0.01;
        bool endless = life == -1.0;
        em.emits = Number(e, "PerSecond", 10) > 0 && (em.loops || window > 0);
        em.endsAt = endless ? start + window : start + window + life + extra;
        emitters.push_back(em);
    }
    return emitters;
}

} // namespace

TEST(MediaManifest, ParticleEffectsHaveTheirEmittersAndEndAsTheGameNeeds)
{
    MediaFiles media;
    for (const auto& need : TheManifest().particles) {
        SCOPED_TRACE(need.name);
        std::string file = need.name + ".particle";
        ASSERT_TRUE(Exists(file));
        LuaScript script;
        ASSERT_EQ(script.DoFile(file, true), 0);
        int entries = -1, positional = -1;
        auto emitters = ReadEmitters(script, need.name, entries, positional);
        ASSERT_GE(static_cast<int>(emitters.size()), need.emitters);
        // Emitters are positional entries, so their order is the written order.
        EXPECT_EQ(entries, positional) << "emitters must be positional entries";
        bool anyLoops = false;
        double end = 0.0;
        for (size_t i = 0; i < emitters.size(); ++i) {
            const Emitter& e = emitters[i];
            EXPECT_TRUE(Exists(e.image)) << "emitter " << i + 1 << " draws " << e.image;
            EXPECT_GE(e.quota, 1) << "emitter " << i + 1 << " has no particles";
            EXPECT_TRUE(e.emits) << "emitter " << i + 1 << " never emits";
            anyLoops = anyLoops || e.loops;
            end = std::max(end, e.endsAt);
        }
        if (need.ends) {
            EXPECT_FALSE(anyLoops) << "the game waits for this effect to end";
            EXPECT_LE(end, 10.0);
        }
        if (need.loops) {
            EXPECT_TRUE(anyLoops) << "the game keeps this effect until it stops it";
        }
        if (need.firstEnds) {
            EXPECT_FALSE(emitters[0].loops) << "the game waits for emitter 1 to end";
            EXPECT_GE(emitters[0].endsAt, 1.0);
            EXPECT_LE(emitters[0].endsAt, 15.0);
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
        EXPECT_FALSE(sound->IsSilent()) << list[need.name].first << " did not decode";
        EXPECT_EQ(sound->GetType(), need.type == 1 ? 1 : 0);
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
