/*
 * Drives SoundManager through a SoundTestBed whose audio member can be made to fail and renders
 * what plays. The tests cover device set-up, loading audio-list scripts, lookups by name, per-type
 * volumes, shut-down, and lists that are loaded at once, begun in the background, or deferred to
 * first use. Each test builds a manager and writes list scripts holding tables of entries with
 * Name, File, Type, Cache, Volume, Pan and Frequency. It then checks the log, the reports a
 * ReportCatcher gathers, the sound and stream counts, and the samples bed.audio.Render returns.
 * Construction loads the engine's list from audiolist.audio, and when a later entry repeats a
 * name, the sound already held is kept.
 */
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "support/Reports.h"
#include "support/SoundTestBed.h"
#include "support/TestFiles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

class SoundManagerTest : public testing::Test {
protected:
    SoundTestBed bed;

    // Every test starts with pop.ogg, a 0.05 s mono tone, and music.ogg, a 1 s stereo tone, both
    // at 44100.
    SoundManagerTest()
    {
        WriteSoundFile("pop.ogg", MakeTone(0.05, 1, 44100, 500, 3000), 1, 44100);
        WriteSoundFile("music.ogg", MakeTone(1.0, 2, 44100, 431, 10000), 2, 44100);
    }

    // Searches the whole log so far, so a line written by an earlier manager in the same test also
    // matches.
    bool Logged(const std::string& text) const { return bed.Log().find(text) != std::string::npos; }
};

} // namespace

TEST_F(SoundManagerTest, WithoutADeviceTheManagerDoesNothing)
{
    WriteTestFile("audiolist.audio", R"(audiolist = { {Name="click", File="pop.ogg"} })");
    // Device creation fails, so the manager logs the error, and every call after that works on
    // nothing.
    bed.audio.mFailCreate = true;
    SoundManager manager(nullptr);
    EXPECT_TRUE(Logged("Error DirectSoundCreate8"));
    EXPECT_FALSE(manager.IsStreaming());
    manager.LoadAudioList("audiolist.audio", "audiolist");
    EXPECT_EQ(manager.GetSoundCount(), 0u);
    EXPECT_EQ(manager.GetByName("click", false), nullptr);
    EXPECT_EQ(manager.GetByName("click", true), nullptr); // no report either
    // Without a device, the lookup logs no line for the unknown name, and the list's own name line
    // never appears because nothing is loaded.
    EXPECT_FALSE(Logged("File not found"));
    EXPECT_FALSE(Logged("audiolist.audio,audiolist"));
    manager.SetVolume(0.5f, SoundType::Music);
    // The volume is still stored and returned, although no sound is there to receive it.
    EXPECT_EQ(manager.GetVolume(SoundType::Music), 0.5f);
}

TEST_F(SoundManagerTest, ALaterSetUpFailureKeepsTheDeviceForLaterLists)
{
    WriteTestFile("audiolist.audio", R"(audiolist = { {Name="click", File="pop.ogg"} })");
    WriteTestFile("audiolist1.audio", R"(audiolist1 = { {Name="music1", File="music.ogg", Type=1} })");
    struct Case {
        // A pointer to the AudioFaults flag each case switches on, so one loop covers the three
        // set-up steps after creation.
        bool platform::AudioFaults::*fault;
        const char* line;
    };
    const Case cases[] = {
        {&platform::AudioFaults::cooperativeLevel, "Error SetCooperativeLevel"},
        {&platform::AudioFaults::primaryBuffer, "Error CreateSoundBuffer"},
        {&platform::AudioFaults::setFormat, "Error SetFormat"},
    };
    for (const Case& c : cases) {
        // Clears the previous case's fault before setting this one.
        bed.audio.mFaults = platform::AudioFaults();
        bed.audio.mFaults.*c.fault = true;
        SoundManager manager(nullptr);
        EXPECT_TRUE(Logged(c.line)) << c.line;
        EXPECT_FALSE(manager.IsStreaming()) << c.line;
        EXPECT_EQ(manager.GetSoundCount(), 0u) << c.line;
        // After a failed set-up, both volumes are 1.0, whereas a full set-up leaves them at 0.0.
        EXPECT_EQ(manager.GetVolume(SoundType::Sound), 1.0f);
        EXPECT_EQ(manager.GetVolume(SoundType::Music), 1.0f);

        manager.LoadAudioList("audiolist1.audio", "audiolist1");
        Sound* music = manager.GetByName("music1", false);
        ASSERT_NE(music, nullptr) << c.line;
        // The device itself still works: a list loaded afterwards plays, with Play returning 0.
        EXPECT_EQ(music->Play(true), 0);
    }
}

TEST_F(SoundManagerTest, TheEngineListLoadsAndTheThreadRuns)
{
    WriteTestFile("audiolist.audio", R"(audiolist = { {Name="click", File="pop.ogg"} })");
    // When set-up succeeds, the streaming thread starts and the constructor loads the audiolist
    // table of audiolist.audio.
    SoundManager manager(nullptr);
    EXPECT_TRUE(manager.IsStreaming());
    EXPECT_TRUE(Logged("audiolist.audio,audiolist"));
    EXPECT_TRUE(Logged("Load Sound: click"));
    ASSERT_NE(manager.GetByName("click", false), nullptr);
    EXPECT_EQ(manager.GetVolume(SoundType::Sound), 0.0f);
    EXPECT_EQ(manager.GetVolume(SoundType::Music), 0.0f);
    // GetSingleton returns the manager just constructed.
    EXPECT_EQ(SoundManager::GetSingleton(), &manager);
    // Shutdown stops the thread and releases every sound.
    manager.Shutdown();
    EXPECT_FALSE(manager.IsStreaming());
    EXPECT_EQ(manager.GetSoundCount(), 0u);
}

TEST_F(SoundManagerTest, EntriesGiveSoundsWithTheirSettings)
{
    WriteTestFile("audiolist1.audio", R"(
audiolist1 = {
  {Name="plain", File="pop.ogg"},
  {Name="none", File="pop.ogg", Cache=0},
  {Name="three", File="pop.ogg", Cache=3.9},
  {Name="negative", File="pop.ogg", Cache=-2},
  {Name="huge", File="pop.ogg", Cache=70000},
  {Name="other", File="pop.ogg", Type=2},
  {Name="music", File="music.ogg", Type=1, Volume=0.5},
  {Name="half", File="pop.ogg", Volume=0.5},
  {Name="slow", File="pop.ogg", Frequency=0.5},
  {Name="right", File="pop.ogg", Pan=1.5},
  {Name=7, File="pop.ogg"},
  {Name="Plain", File="pop.ogg"},
  "not a sound",
  42,
})");
    SoundManager manager(nullptr);
    manager.LoadAudioList("audiolist1.audio", "audiolist1");
    EXPECT_TRUE(Logged("audiolist1.audio,audiolist1"));
    // The 14 entries give 12 sounds: the string and the number are not tables and are skipped,
    // while the numeric name 7 and the capitalised Plain are kept.
    EXPECT_EQ(manager.GetSoundCount(), 12u);
    // Only the Type=1 entry becomes a stream; Type=2 ends up as type 0, as its case below expects.
    EXPECT_EQ(manager.GetStreamCount(), 1u);

    struct Case {
        const char* name;
        int buffers;
        int type;
    };
    // Cache sets the buffer count: a missing value, 0 and -2 give 1, 3.9 gives 3, and 70000 is
    // capped at 65535.
    const Case cases[] = {{"plain", 1, 0},    {"none", 1, 0},  {"three", 3, 0}, {"negative", 1, 0},
                          {"huge", 65535, 0}, {"other", 1, 0}, {"music", 1, 1}, {"7", 1, 0}};
    for (const Case& c : cases) {
        Sound* sound = manager.GetByName(c.name, false);
        ASSERT_NE(sound, nullptr) << c.name;
        EXPECT_EQ(sound->GetBufferCount(), c.buffers) << c.name;
        EXPECT_EQ(static_cast<int>(sound->GetType()), c.type) << c.name;
    }
    // Names are compared exactly.
    EXPECT_NE(manager.GetByName("Plain", false), manager.GetByName("plain", false));

    Sound* half = manager.GetByName("half", false);
    Sound* music = manager.GetByName("music", false);
    EXPECT_EQ(half->GetBufferVolume(0), -1093); // 0.5 × 0.5 until the game sets its volumes
    EXPECT_EQ(music->GetBufferVolume(0), -1093);
    // Frequency scales the file's rate of 44100: a factor of 0.5 gives 22050.
    EXPECT_EQ(manager.GetByName("slow", false)->GetBufferFrequency(0), 22050u);
    EXPECT_EQ(manager.GetByName("plain", false)->GetBufferFrequency(0), 44100u);
    EXPECT_EQ(manager.GetByName("right", false)->GetBufferPan(0), 10000);

    // Each type's volume reaches only its own sounds.
    manager.SetVolume(0.6f, SoundType::Sound);
    // The sound volume 0.6 times the entry's 0.5 gives 0.3, converted with LinearToAttenuation;
    // music stays as it was.
    EXPECT_EQ(half->GetBufferVolume(0), LinearToAttenuation(0.3f));
    EXPECT_EQ(music->GetBufferVolume(0), -1093);
    manager.SetVolume(0.6f, SoundType::Music);
    // Only now, once the music volume is set, does the music entry move to 0.6 × 0.5 = 0.3.
    EXPECT_EQ(music->GetBufferVolume(0), LinearToAttenuation(0.3f));
    EXPECT_EQ(manager.GetVolume(SoundType::Sound), 0.6f);
    EXPECT_EQ(manager.GetVolume(SoundType::Music), 0.6f);
}

TEST_F(SoundManagerTest, TheFirstOfTwoEqualNamesStays)
{
    WriteTestFile("audiolist1.audio", R"(
audiolist1 = {
  {Name="twice", File="pop.ogg"},
  {Name="twice", File="music.ogg", Type=1},
})");
    SoundManager manager(nullptr);
    ReportCatcher reports;
    manager.LoadAudioList("audiolist1.audio", "audiolist1");
    // Exactly one report is made, and the second entry is dropped rather than kept under another
    // name.
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_EQ(reports.Descriptions()[0], "File with the name twice already exists. (SoundManager::Add)");
    EXPECT_EQ(manager.GetByName("twice", false)->GetType(), SoundType::Sound);
    // A stream count of 0 shows the dropped Type=1 entry did not make a stream either.
    EXPECT_EQ(manager.GetStreamCount(), 0u);
}

TEST_F(SoundManagerTest, EntriesWithoutNameOrFileAreReportedAndStillMade)
{
    WriteTestFile("audiolist1.audio", R"(
audiolist1 = {
  {File="pop.ogg"},
  {Name="nofile"},
  {Name="blank", File=""},
})");
    SoundManager manager(nullptr);
    ReportCatcher reports;
    manager.LoadAudioList("audiolist1.audio", "audiolist1");
    // Three reports: one for the missing name, and one each for the missing and the empty file.
    EXPECT_EQ(reports.Count(), 3u);
    EXPECT_TRUE(reports.Saw("Name='' (SoundManager::ReadScript)"));
    EXPECT_TRUE(reports.Saw("file='' (SoundManager::ReadScript)"));
    // The nameless entry is still added, under the empty name, and plays its file.
    ASSERT_NE(manager.GetByName("", false), nullptr);
    EXPECT_FALSE(manager.GetByName("", false)->IsSilent());
    ASSERT_NE(manager.GetByName("nofile", false), nullptr);
    // Without a file, the sound exists but is silent.
    EXPECT_TRUE(manager.GetByName("nofile", false)->IsSilent());
    EXPECT_TRUE(manager.GetByName("blank", false)->IsSilent());
}

TEST_F(SoundManagerTest, MissingListsAndTablesLoadNothing)
{
    WriteTestFile("notable.audio", "notable = 5\nother = { {Name=\"x\", File=\"pop.ogg\"} }");
    WriteTestFile("broken.audio", "broken = { {Name=\"early\", File=\"pop.ogg\"} }\nthis is not lua");
    SoundManager manager(nullptr);
    // This test writes no audiolist.audio, so the constructor logs the engine list as not loaded.
    EXPECT_TRUE(Logged("File not load: audiolist.audio"));
    manager.LoadAudioList("Missing.audio", "missing");
    // The expected line names missing.audio in lower case, although the call passes Missing.audio.
    EXPECT_TRUE(Logged("File not load: missing.audio"));
    manager.LoadAudioList("notable.audio", "notable");
    // notable holds a number rather than a table, and the other table in the same file is not
    // read.
    EXPECT_EQ(manager.GetSoundCount(), 0u);
    // A script that fails to parse defines nothing.
    manager.LoadAudioList("broken.audio", "broken");
    EXPECT_EQ(manager.GetSoundCount(), 0u);
}

TEST_F(SoundManagerTest, LookupsOfUnknownNamesAreLoggedOrReported)
{
    SoundManager manager(nullptr);
    EXPECT_EQ(manager.GetByName("nope", false), nullptr);
    // Without the report flag, an unknown name is only logged.
    EXPECT_TRUE(Logged("File not found: nope"));
    ReportCatcher reports;
    EXPECT_EQ(manager.GetByName("nope", true), nullptr);
    EXPECT_TRUE(reports.Saw("File not found nope (SoundManager::GetByName)"));
    // Adding a null sound is reported and adds nothing.
    manager.Add("null", nullptr);
    EXPECT_TRUE(reports.Saw("sound==NULL (SoundManager::Add)"));
    EXPECT_EQ(manager.GetSoundCount(), 0u);
}

TEST_F(SoundManagerTest, ShutDownWhileMusicStreamsEndsTheThreadFirst)
{
    WriteTestFile("audiolist.audio", R"(audiolist = { {Name="music1", File="music.ogg", Type=1} })");
    SoundManager manager(nullptr);
    manager.SetVolume(1.0f, SoundType::Music);
    Sound* music = manager.GetByName("music1", false);
    // A looping fade-in followed by a second of rendering, so the thread is busy streaming when
    // Shutdown runs.
    ASSERT_EQ(music->PlayFadeIn(true), 0);
    bed.audio.Render(44100);
    manager.Shutdown();
    EXPECT_FALSE(manager.IsStreaming());
    EXPECT_EQ(manager.GetSoundCount(), 0u);
    EXPECT_EQ(manager.GetStreamCount(), 0u);
    // Nothing plays after shut-down: four stereo frames come back as zeros.
    EXPECT_EQ(bed.audio.Render(4), std::vector<int16_t>(8, 0));
}

TEST_F(SoundManagerTest, AListDecodedOnEveryCoreIsMadeAndLoggedInListOrder)
{
    WriteSoundFile("stereo.ogg", MakeTone(0.3, 2, 22050, 300, 8000), 2, 22050);
    WriteTestFile("broken.ogg", "not an Ogg Vorbis file");
    // Five files are cycled over 40 entries: a mono tone, a stereo tone, a missing file, a file
    // that is not Ogg Vorbis, and music. Every fifth entry is Type=1, which gives 8 streams.
    const char* files[] = {"pop.ogg", "stereo.ogg", "missing.ogg", "broken.ogg", "music.ogg"};
    std::string list = "audiolist1 = {\n";
    for (int i = 0; i < 40; ++i)
        list += "  {Name=\"s" + std::to_string(i) + "\", File=\"" + files[i % 5] + "\"" +
                (i % 5 == 4 ? ", Type=1" : "") + "},\n";
    WriteTestFile("audiolist1.audio", list + "}");

    // Loaded at once, or begun first (decoded in the background while the
    // caller goes on) and loaded later: the same sounds and the same lines.
    for (bool begun : {false, true}) {
        SCOPED_TRACE(begun ? "begun first" : "loaded at once");
        // Marks where this pass's lines begin, so the search below skips the earlier pass's copy
        // of the list line.
        const size_t logStart = bed.Log().size();
        SoundManager manager(nullptr);
        if (begun) {
            const size_t before = bed.Log().size();
            manager.BeginAudioList("audiolist1.audio", "audiolist1");
            // BeginAudioList neither logs nor adds sounds; both wait for the matching
            // LoadAudioList.
            EXPECT_EQ(bed.Log().size(), before); // nothing logged before its time
            EXPECT_EQ(manager.GetSoundCount(), 0u);
        }
        manager.LoadAudioList("audiolist1.audio", "audiolist1");
        ASSERT_EQ(manager.GetSoundCount(), 40u);
        EXPECT_EQ(manager.GetStreamCount(), 8u);

        // Every entry's lines, in list order, as one sound after the other gives them.
        std::string expected;
        for (int i = 0; i < 40; ++i) {
            // A missing file logs two lines and a broken one logs one, and every entry ends with
            // its Load Sound line.
            if (i % 5 == 2)
                expected += "File not load: missing.ogg\nsound file is bad: missing.ogg\n";
            if (i % 5 == 3)
                expected += "sound file is bad: broken.ogg\n";
            expected += "Load Sound: s" + std::to_string(i) + "\n";
        }
        // The lines after the list's own, without their time stamps ("HH:MM:SS: ").
        const std::string log = bed.Log();
        std::string logged;
        size_t at = log.find("audiolist1.audio,audiolist1\n", logStart);
        ASSERT_NE(at, std::string::npos);
        for (at = log.find('\n', at) + 1; at < log.size();) {
            size_t end = log.find('\n', at);
            // at + 10 skips the stamp, and end - at - 10 is the length of what follows it on the
            // line.
            logged += log.substr(at + 10, end - at - 10) + "\n";
            at = end + 1;
        }
        EXPECT_EQ(logged, expected);

        // Each sound plays what the same entry made alone plays.
        for (int i = 0; i < 5; ++i) {
            // The same file built directly as a one-buffer sound of the listed entry's type, for
            // comparison.
            Sound alone(manager.GetDevice(), files[i], i == 4 ? SoundType::Music : SoundType::Sound, 1);
            Sound* listed = manager.GetByName("s" + std::to_string(i + 35), false);
            ASSERT_EQ(listed->IsSilent(), alone.IsSilent()) << files[i];
            if (alone.IsSilent())
                continue;
            std::vector<int16_t> played[2];
            for (Sound* sound : {listed, &alone}) {
                sound->SetMasterVolume(1.0f);
                sound->Play(false);
                // The bool index puts the listed sound's samples in played[0] and the directly
                // built sound's samples in played[1].
                played[sound == &alone] = bed.audio.Render(2000);
                sound->StopAll();
            }
            EXPECT_EQ(played[0], played[1]) << files[i];
        }
    }
}

TEST_F(SoundManagerTest, ABegunListWaitsForItsOwnLoadAndIsDroppedWhenNeverLoaded)
{
    WriteSoundFile("one.ogg", MakeTone(0.05, 1, 44100, 500, 3000), 1, 44100);
    WriteTestFile("one.audio", "one = {{Name=\"a\", File=\"one.ogg\"}}");
    WriteTestFile("two.audio", "two = {{Name=\"b\", File=\"pop.ogg\"}}");
    {
        SoundManager manager(nullptr);
        manager.BeginAudioList("one.audio", "one");
        // Its file was taken when it began.
        std::filesystem::remove("one.ogg");
        // Another list, or the same script with another table, loads as always.
        manager.LoadAudioList("two.audio", "two");
        // The same script read with table two does not take up the begun list, so a stays absent.
        manager.LoadAudioList("one.audio", "two");
        EXPECT_EQ(manager.GetByName("a", false), nullptr);
        EXPECT_NE(manager.GetByName("b", false), nullptr);
        // Only the matching file and table pick up the begun work, and a plays although one.ogg
        // was removed.
        manager.LoadAudioList("one.audio", "one");
        ASSERT_NE(manager.GetByName("a", false), nullptr);
        EXPECT_FALSE(manager.GetByName("a", false)->IsSilent());
        // Loaded once: a second load reads the list again.
        ReportCatcher reports;
        manager.LoadAudioList("one.audio", "one");
        EXPECT_EQ(reports.Descriptions(),
                  std::vector<std::string>{"File with the name a already exists. (SoundManager::Add)"});
    }
    {
        // Begun and never loaded: shut-down waits for its decoding and makes nothing.
        SoundManager manager(nullptr);
        manager.BeginAudioList("one.audio", "one");
        // Shutdown waits for the background decode of the begun list and adds none of its sounds.
        manager.Shutdown();
        EXPECT_EQ(manager.GetSoundCount(), 0u);
    }
}

TEST_F(SoundManagerTest, AListsSoundsAreDecodedAtTheirFirstPlayWithTheSettingsGivenMeanwhile)
{
    WriteSoundFile("surround.ogg", MakeTone(0.1, 3, 44100, 440, 5000), 3, 44100);
    // A file cut after its first page: it looks like Ogg Vorbis until decoded.
    const std::string pop = ReadTestFile("pop.ogg");
    // Keeps the page header, its segment table and the 30-byte identification packet of pop.ogg,
    // so the first-page check passes but decoding fails.
    WriteTestFile("cut.ogg", pop.substr(0, 27 + static_cast<unsigned char>(pop[26]) + 30));
    WriteTestFile("audiolist1.audio", R"(
audiolist1 = {
  {Name="slow", File="pop.ogg", Volume=0.5, Pan=-1, Frequency=0.5},
  {Name="surround", File="surround.ogg"},
  {Name="cut", File="cut.ogg"},
})");
    SoundManager manager(nullptr);
    // After loading, these sounds are deferred: their files are not decoded yet.
    manager.LoadAudioList("audiolist1.audio", "audiolist1");
    Sound* slow = manager.GetByName("slow", false);
    Sound* surround = manager.GetByName("surround", false);
    ASSERT_TRUE(slow && surround);
    EXPECT_TRUE(slow->IsDeferred());
    EXPECT_TRUE(surround->IsDeferred());
    // Set while slow is still deferred, so the later decode must take up this value.
    manager.SetVolume(0.6f, SoundType::Sound);

    // Played, it sounds as the same sound decoded at once with the same settings.
    Sound alone(manager.GetDevice(), "pop.ogg", SoundType::Sound, 1);
    // The directly built sound gets the entry volume, master volume 0.6, frequency and pan that
    // slow took from its entry and from the manager.
    alone.SetVolumeAll(0.5f, 1.0f, 1.0f);
    alone.SetMasterVolume(0.6f);
    alone.SetFrequency(0.5f);
    alone.SetPanAll(-1.0f);
    std::vector<int16_t> played[2];
    for (Sound* sound : {slow, &alone}) {
        EXPECT_EQ(sound->Play(false), 0);
        played[sound == &alone] = bed.audio.Render(4410);
    }
    // The first Play decoded slow, so it is no longer deferred.
    EXPECT_FALSE(slow->IsDeferred());
    EXPECT_EQ(played[0], played[1]);
    EXPECT_NE(played[0], std::vector<int16_t>(played[0].size(), 0));

    // Three channels are more than the device plays, and a file cut short
    // does not decode: found out at the first play, logged then, and silent
    // from then on.
    for (const char* name : {"surround", "cut"}) {
        const std::string line = std::string("sound file is bad: ") + name + ".ogg";
        Sound* sound = manager.GetByName(name, false);
        EXPECT_FALSE(Logged(line)) << name;
        EXPECT_FALSE(sound->IsSilent()) << name;
        EXPECT_EQ(sound->Play(false), -1) << name;
        EXPECT_TRUE(Logged(line)) << name;
        EXPECT_TRUE(sound->IsSilent()) << name;
        EXPECT_EQ(sound->Play(false), -1) << name;
    }
}

// A list named to load later makes and logs nothing until its sounds are
// first needed; then they stand as if it had loaded where it was named:
// each volume set since is their master volume, and an entry's own
// "Volume" stays its master while no volume of its type was set.
TEST_F(SoundManagerTest, ADeferredListLoadsAtItsFirstUseAsWhereItWasNamed)
{
    WriteTestFile("audiolist.audio", R"(audiolist = { {Name="gui", File="pop.ogg"} })");
    WriteTestFile("later.audio", R"(later = {
  {Name="music1", File="music.ogg", Type=1, Volume=0.8},
  {Name="click", File="pop.ogg", Volume=0.5},
})");
    struct Case {
        const char* what;
        bool setMusic, setSound;
        // musicMaster and clickMaster are the master volumes that music1 and click should end up
        // with.
        float musicMaster, clickMaster;
    } cases[] = {
        {"both set", true, true, 0.3f, 0.6f},
        {"music set", true, false, 0.3f, 0.5f},
        {"none set", false, false, 0.8f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundManager manager(nullptr);
        // Log position before the deferral, used to show that deferring writes nothing.
        const size_t logged = bed.Log().size();
        manager.DeferAudioList("later.audio", "later");
        if (c.setMusic) {
            // Music is set twice, first to 0.0; the list's music takes the last value, 0.3.
            manager.SetVolume(0.0f, SoundType::Music);
            manager.SetVolume(0.3f, SoundType::Music);
        }
        if (c.setSound)
            manager.SetVolume(0.6f, SoundType::Sound);
        // While later is deferred, only the engine's gui sound exists.
        EXPECT_EQ(manager.GetSoundCount(), 1u);
        EXPECT_EQ(bed.Log().size(), logged);
        // The first look-up loads it, whatever the name.
        EXPECT_NE(manager.GetByName("gui", false), nullptr);
        EXPECT_EQ(manager.GetSoundCount(), 3u);
        EXPECT_EQ(manager.GetStreamCount(), 1u);
        EXPECT_TRUE(Logged("later.audio,later"));
        // With nothing set, the entries' own Volume values of 0.8 and 0.5 stay their masters; a
        // set volume replaces its type's value.
        EXPECT_FLOAT_EQ(manager.GetByName("music1", false)->GetMasterVolume(), c.musicMaster);
        EXPECT_FLOAT_EQ(manager.GetByName("click", false)->GetMasterVolume(), c.clickMaster);
        // The engine's own sound keeps what the volumes gave it.
        EXPECT_FLOAT_EQ(manager.GetByName("gui", false)->GetMasterVolume(), c.setSound ? 0.6f : 1.0f);
        // Loaded once.
        manager.LoadDeferred();
        // Nothing is left to begin once the deferred list has loaded.
        EXPECT_FALSE(manager.BeginDeferred());
        EXPECT_EQ(manager.GetSoundCount(), 3u);
    }
}

// What comes after a deferred list loads it first, so lists keep the order
// they were named in (the first sound of a name is the one kept); begun, its
// files are read at once; never needed, nothing of it is made.
TEST_F(SoundManagerTest, ADeferredListKeepsItsPlaceAmongListsAndCanBeBegun)
{
    WriteTestFile("one.audio", R"(one = {{Name="a", File="pop.ogg"}, {Name="shared", File="pop.ogg"}})");
    WriteTestFile("two.audio",
                  R"(two = {{Name="shared", File="music.ogg", Type=1}, {Name="b", File="music.ogg", Type=1}})");
    {
        SoundManager manager(nullptr);
        manager.DeferAudioList("one.audio", "one");
        ReportCatcher reports;
        // Loading two first loads the deferred one, so shared from one is kept and two's entry is
        // reported.
        manager.LoadAudioList("two.audio", "two");
        EXPECT_EQ(reports.Descriptions(),
                  std::vector<std::string>{"File with the name shared already exists. (SoundManager::Add)"});
        EXPECT_EQ(manager.GetByName("shared", false)->GetType(), SoundType::Sound);
    }
    {
        SoundManager manager(nullptr);
        manager.DeferAudioList("one.audio", "one");
        manager.DeferAudioList("two.audio", "two"); // the first loads now
        // These are one.audio's a and shared.
        EXPECT_EQ(manager.GetSoundCount(), 2u);
        // BeginDeferred starts reading two.audio's files and returns true only the first time.
        EXPECT_TRUE(manager.BeginDeferred());
        EXPECT_FALSE(manager.BeginDeferred()); // begun already
        std::filesystem::remove("music.ogg");  // read when it was begun
        EXPECT_EQ(manager.GetSoundCount(), 2u);
        ReportCatcher reports;
        // LoadDeferred finishes two: b is added and shared is reported again, leaving 3 sounds.
        manager.LoadDeferred();
        EXPECT_TRUE(reports.Saw("File with the name shared already exists. (SoundManager::Add)"));
        EXPECT_EQ(manager.GetSoundCount(), 3u);
        EXPECT_EQ(manager.GetByName("shared", false)->GetType(), SoundType::Sound);
        // b plays although music.ogg was removed after BeginDeferred, because its file was read at
        // that point.
        EXPECT_FALSE(manager.GetByName("b", false)->IsSilent());
        EXPECT_FALSE(manager.BeginDeferred());
    }
    {
        SoundManager manager(nullptr);
        const size_t logged = bed.Log().size();
        manager.DeferAudioList("one.audio", "one");
        // Begun but never loaded, the list yields nothing at Shutdown, and its list line is never
        // logged.
        EXPECT_TRUE(manager.BeginDeferred());
        manager.Shutdown();
        EXPECT_EQ(manager.GetSoundCount(), 0u);
        EXPECT_EQ(bed.Log().find("one.audio,one", logged), std::string::npos);
    }
}
