// World 5's cave, stage by stage, on small media of the test's own: the fires
// lit one a second, the end look of each stage at the click, the finale's
// typing and closing steps, the ranks, and waits that always end.
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiText.h"
#include "engine/Render/Sprite.h"
#include "engine/Sound/Sound.h"
#include "game/GameGlobals.h"
#include "game/scenes/CaveScene.h"
#include "support/GuiHarness.h"
#include "support/Reports.h"
#include "support/SceneTestBed.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kCaveSounds = {"vashkel_fire", "vashkel_l",  "vashkel_door", "door",         "knock",
                                              "vashkel_book", "statue_l",   "island_s",     "door_crystal", "camera01",
                                              "intro_text1",  "statistics", "statistics1",  "statistics2"};

constexpr float kFrame = 0.05f;

// The left edge of each part of the cave in the test's media.
constexpr int kBookX = 336;
const std::map<int, std::string> kPartAt = {
    {10, "stone_layer"},  {20, "shadow_01"}, {21, "shadow_02"}, {22, "shadow_03"},     {23, "shadow_04"},
    {24, "shadow_05"},    {25, "shadow_06"}, {30, "door"},      {40, "ceiling_layer"}, {50, "BigBook"},
    {60, "pillar_layer"}, {70, "pillar_02"}, {80, "book_01"},   {90, "pillar_01"},     {kBookX, "page"}};

// A flash of a quarter second, or one that never ends.
std::string Effect(const std::string& name, bool endless)
{
    return name + " = { { Sprite = {Image = 'pic.png'}, " +
           (endless ? std::string("Loop = 1, ") : std::string("PartSysLifeTime = 2, ")) +
           "ParticlesQuota = 4, PerSecond = 20, LifeTime = 10 } }";
}

struct CaveMedia {
    bool endlessBookFlash = false;
    bool endlessSparkle = false;
    bool pillarClipEnds = true;
    // The ranks the book names; none where missing.
    std::optional<std::string> ranks[3] = {"Keeper", "Pathfinder", "Wanderer"};
    std::string bookText = "{ {Caption = 'abc', Pos = {10, 20}}, {Caption = 'de'} }";
};

void WriteCaveMedia(const CaveMedia& media)
{
    SpriteHarness::WritePicture("pic.png", 16, 16);
    for (int n = 1; n <= CaveScene::kPages; ++n)
        SpriteHarness::WritePicture((n < 10 ? "book0" : "book") + std::to_string(n) + ".png", 8, 8);
    GuiHarness::WriteFixtureMedia();
    WriteTestFile("cave_bk.lua", "cave_bk = {}");
    // Each part stands at its own left edge (kPartAt), so a test can tell what was drawn.
    std::string ex = "book_pos = {" + std::to_string(kBookX) + ", 262}\n";
    for (const auto& [x, name] : kPartAt) {
        const std::string at = std::to_string(x);
        if (name == "pillar_01")
            ex += name + " = { Image = 'pic.png', DrawClip = { Type = " + (media.pillarClipEnds ? "2" : "0") + ", {" +
                  at + ", 600, 0, 0, 800, 600, 0}, {" + at + ", 300, 0, 0, 800, 600, 3} } }\n";
        else if (name == "pillar_02" || name == "book_01")
            ex += name + " = { Image = 'pic.png', DrawClip = { Type = 2, {" + at + ", 300, 0, 0, 800, 600, 0} } }\n";
        else if (name != "page")
            // The still parts, the floor's lip among them, have no track, as shipped.
            ex += name + " = { Image = 'pic.png', Pos = {" + at + ", 500} }\n";
    }
    WriteTestFile("cave_bk_ex.lua", ex);
    std::string book = "BookFont = 'fixture.fnt'\nBookText = " + media.bookText + "\n";
    for (int i = 0; i < 3; ++i)
        if (media.ranks[i])
            book += "RankTxt0" + std::to_string(i + 1) + " = '" + *media.ranks[i] + "'\n";
    book += "BookTextLeft = { Pos = {0, 0}";
    for (const char* name : {"Name", "Rank", "Scores"}) {
        book += std::string(", {Type = 'text', Name = 'BookTextLeft_") + name +
                "T', Font = 'fixture.fnt', Caption = 'x', TextArea = {100, 100, 300, 120}}";
        book += std::string(", {Type = 'text', Name = 'BookTextLeft_") + name +
                "', Font = 'fixture.fnt', Caption = '', TextArea = {100, 130, 300, 150}}";
    }
    book += " }\nmedals = { Image = 'pic.png', Pos = {200, 450}, Animation = { FramesList = { {0, 0, 16, 16} } } }\n";
    WriteTestFile("intro_text.gui", book);
    for (const char* name : {"cave_waterfall", "cave_fire01", "cave_fire02", "cave_fire03", "cave_fire04",
                             "cave_fire05", "cave_fire06", "cave_light", "cave_book", "win_medal"})
        WriteTestFile(std::string(name) + ".particle", Effect(name, true));
    WriteTestFile("cave_door.particle", Effect("cave_door", false));
    WriteTestFile("cave_book1.particle", Effect("cave_book1", media.endlessBookFlash));
    WriteTestFile("win_text.particle", Effect("win_text", media.endlessSparkle));
}

class CaveSceneTest : public testing::Test {
protected:
    explicit CaveSceneTest(const CaveMedia& media = CaveMedia()) : bed(kCaveSounds)
    {
        ResetGameGlobals();
        WriteCaveMedia(media);
        gPlayerName = "Ann";
        gSavedTotalScore = 4321;
        gMedalTotal = 70;
    }
    ~CaveSceneTest() override { ResetGameGlobals(); }

    void Load()
    {
        cave = std::make_unique<CaveScene>();
        cave->Load();
    }
    // Frames of kFrame until the finale has run that many seconds or the
    // test says stop.
    template <typename Stop>
    int RunUntil(float seconds, Stop stop)
    {
        int frames = 0;
        for (; frames * kFrame < seconds && !stop(); ++frames)
            cave->Update(kFrame);
        return frames;
    }
    std::string Caption(const char* name) const
    {
        GuiText* text = Find<GuiText>(gBookTextLeft, name);
        return text ? text->mCaption.GetText() : "<none>";
    }

    SceneTestBed bed;
    FontManager fonts;
    GuiManager gui;
    std::unique_ptr<CaveScene> cave;
};

} // namespace

TEST_F(CaveSceneTest, LoadsItsPartsAndTheBookButSetsNoStage)
{
    Load();
    EXPECT_EQ(cave->GetBookPos(), Vector2(336, 262));
    ASSERT_EQ(cave->GetBookTexts().size(), 2u);
    EXPECT_EQ(cave->GetBookTexts()[0].text, "abc");
    // A missing place keeps the one before it.
    EXPECT_EQ(cave->GetBookTexts()[1].pos, Vector2(10, 20));
    EXPECT_EQ(cave->GetRankNames()[1], "Pathfinder");
    EXPECT_FALSE(cave->IsBusy());
    ASSERT_NE(gBookTextLeft, nullptr);
    EXPECT_EQ(Caption("BookTextLeft_Name"), "");
}

// Stage 1: a fire lights every second, each with the fire's sound, and a
// fourth sound when the last has caught; the click leaves all three burning.
TEST_F(CaveSceneTest, FiresLightOneASecondAndTheClickLeavesThemBurning)
{
    Load();
    cave->SetStage(1);
    std::vector<int> soundsAt; // frame numbers of "vashkel_fire"
    std::vector<int> fireAt;   // the fire index each second
    for (int frame = 0; frame <= 90; ++frame) {
        if (bed.TakePlayed("vashkel_fire"))
            soundsAt.push_back(frame);
        if (frame % 20 == 10)
            fireAt.push_back(cave->GetFireIndex());
        cave->Update(kFrame);
    }
    EXPECT_EQ(soundsAt, (std::vector<int>{0, 20, 40, 60}));
    EXPECT_EQ(fireAt, (std::vector<int>{0, 1, 2, 2, 2}));
    EXPECT_EQ(cave->GetPhase(), 2.0f);

    cave->SetStage(2);
    EXPECT_TRUE(bed.TakePlayed("vashkel_fire"));
    cave->Update(kFrame);
    cave->Finish();
    EXPECT_FALSE(bed.GetSound("vashkel_fire")->IsPlaying(0));
    for (int frame = 0; frame < 80; ++frame)
        cave->Update(kFrame);
    EXPECT_EQ(cave->GetFireIndex(), 5);
    EXPECT_FALSE(bed.TakePlayed("vashkel_fire")) << "a finished stage lights no more fires aloud";
}

// The click that starts a level shows the stage's end look at once and stops its sound.
TEST_F(CaveSceneTest, FinishJumpsToTheStagesEndLook)
{
    Load();
    const struct {
        int stage;
        const char* sound;
        float phase; // after the click and one frame
    } cases[] = {
        {3, "vashkel_l", 0.0f},
        {4, "vashkel_door", 0.0f}, // the door is gone
        {5, "door", 0.0f},
        {6, "vashkel_book", 20.0f}, // the last page lies open
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        cave->SetStage(c.stage);
        cave->Update(kFrame);
        EXPECT_TRUE(bed.GetSound(c.sound)->IsPlaying(0));
        cave->Finish();
        EXPECT_FALSE(bed.GetSound(c.sound)->IsPlaying(0));
        cave->Update(kFrame);
        if (c.stage != 3 && c.stage != 5) {
            EXPECT_EQ(cave->GetPhase(), c.phase);
        }
        EXPECT_FALSE(cave->IsBusy());
    }
    // Stage 6 without the click: the pages turn 0..20 in two and a half
    // seconds, then the last one fades over a second.
    cave->SetStage(6);
    RunUntil(2.45f, [] { return false; });
    EXPECT_LT(cave->GetPhase(), 20.0f);
    RunUntil(0.5f, [] { return false; });
    EXPECT_EQ(cave->GetPhase(), 20.0f);
    EXPECT_GT(cave->GetRise(), 0.0f);
    EXPECT_LT(cave->GetRise(), 1.0f);
}

// From the pillar stage on, and in the finale until the big book covers the
// cave, the pillar stands behind the floor's lip and under the ceiling; the
// lip has no key track and is drawn where it stands.
TEST_F(CaveSceneTest, ThePillarStandsBehindTheFloorsLipUntilTheBigBookCoversTheCave)
{
    Load();
    // What a frame shows of the cave's parts, in drawing order (effects left out).
    const auto parts = [&] {
        std::vector<std::string> drawn = bed.DrawnNames([&] { cave->Draw(); }, kPartAt);
        drawn.erase(std::remove(drawn.begin(), drawn.end(), "?"), drawn.end());
        return drawn;
    };
    using Names = std::vector<std::string>;
    cave->SetStage(5);
    RunUntil(1.0f, [] { return false; });
    EXPECT_EQ(parts(), (Names{"stone_layer", "pillar_01", "book_01", "pillar_layer", "ceiling_layer"}));
    cave->Finish();
    EXPECT_EQ(parts(), (Names{"stone_layer", "pillar_02", "page", "pillar_layer", "ceiling_layer"}));
    cave->SetStage(6);
    RunUntil(1.0f, [] { return false; });
    EXPECT_EQ(parts(), (Names{"stone_layer", "pillar_02", "page", "pillar_layer", "ceiling_layer"}));
    cave->SetStage(CaveScene::kFinale);
    RunUntil(1.0f, [] { return false; });
    EXPECT_EQ(parts(), (Names{"stone_layer", "pillar_02", "page", "pillar_layer", "ceiling_layer"}));
    RunUntil(60.0f, [&] { return cave->GetBigBookScale().x == 1.5f; });
    EXPECT_EQ(parts(), (Names{"stone_layer"})) << "the big book covers the cave";
}

// The finale: the story typed letter by letter, then the closing steps in
// order, each with its sound, and the game let go in the frame the score is written.
TEST_F(CaveSceneTest, TheFinaleTypesTheStoryThenWritesNameRankMedalAndScoreInOrder)
{
    Load();
    cave->SetStage(CaveScene::kFinale);
    EXPECT_TRUE(cave->IsBusy());
    EXPECT_TRUE(bed.TakePlayed("island_s"));
    // Frame by frame: the flight, then the typing of "abc" and "de" at one
    // letter a tick, then the closing steps with what each wrote and played.
    std::vector<std::string> shown, events;
    int typingSounds = 0;
    std::string name, rank, score;
    bool medal = false, busyAtScore = true;
    for (int frame = 0; frame < 1000 && cave->IsBusy(); ++frame) {
        cave->Update(kFrame);
        if (cave->GetBigBookScale().x != 1.5f)
            continue;
        if (shown.size() < 8) {
            typingSounds += bed.TakePlayed("intro_text1");
            shown.push_back(cave->GetBookTexts()[0].shown + "|" + cave->GetBookTexts()[1].shown);
        }
        if (!medal && cave->GetFinaleStep(4) == 1.0f) {
            medal = true;
            events.push_back("medal");
        }
        for (const char* sound : {"statistics2", "statistics1", "statistics"})
            if (bed.TakePlayed(sound))
                events.push_back(sound);
        if (name.empty() && !(name = Caption("BookTextLeft_Name")).empty())
            events.push_back("name " + name);
        if (rank.empty() && !(rank = Caption("BookTextLeft_Rank")).empty())
            events.push_back("rank " + rank);
        if (score.empty() && !(score = Caption("BookTextLeft_Scores")).empty()) {
            events.push_back("score " + score);
            busyAtScore = cave->IsBusy();
        }
    }
    EXPECT_EQ(cave->GetBigBookPos(), Vector2(400, 300));
    EXPECT_TRUE(bed.TakePlayed("door_crystal"));
    EXPECT_TRUE(bed.TakePlayed("camera01"));
    EXPECT_EQ(shown, (std::vector<std::string>{"|", "a|", "ab|", "abc|", "abc|", "abc|d", "abc|de", "abc|de"}));
    EXPECT_EQ(typingSounds, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"statistics2", "statistics", "name Ann", "statistics2", "statistics",
                                                "rank Pathfinder", "statistics1", "medal", "statistics2", "statistics",
                                                "score 4321"}));
    EXPECT_FALSE(busyAtScore) << "the game is let go in the frame the score is written";
    EXPECT_FALSE(cave->IsBusy());
    // A click now ends nothing more: the finale has no end look of its own.
    cave->Finish();
    EXPECT_EQ(Caption("BookTextLeft_Scores"), "4321");
}

TEST_F(CaveSceneTest, TheRankFollowsTheMedalTotal)
{
    Load();
    const struct {
        int medals;
        const char* rank;
    } cases[] = {{0, "Wanderer"}, {59, "Wanderer"}, {60, "Pathfinder"}, {149, "Pathfinder"}, {150, "Keeper"}};
    for (const auto& c : cases)
        EXPECT_EQ(cave->RankFor(c.medals), c.rank) << c.medals;
}

namespace {

class CaveMediaTest : public CaveSceneTest, public testing::WithParamInterface<int> {
protected:
    static CaveMedia WithoutRank(int missing)
    {
        CaveMedia media;
        media.ranks[missing].reset();
        return media;
    }
    CaveMediaTest() : CaveSceneTest(WithoutRank(GetParam())) {}
};

} // namespace

// A rank the book's file does not name leaves that rank's line empty; the
// others keep their own names, and no rank reads past the list.
TEST_P(CaveMediaTest, AMissingRankNameLeavesOnlyThatRankEmpty)
{
    const int missing = GetParam();
    Load();
    const char* names[3] = {"Keeper", "Pathfinder", "Wanderer"};
    const int medals[3] = {200, 100, 10};
    for (int rank = 0; rank < 3; ++rank)
        EXPECT_EQ(cave->RankFor(medals[rank]), rank == missing ? "" : names[rank]) << rank;

    gMedalTotal = medals[missing];
    cave->SetStage(CaveScene::kFinale);
    RunUntil(60.0f, [&] { return !cave->IsBusy(); });
    EXPECT_FALSE(cave->IsBusy());
    EXPECT_EQ(Caption("BookTextLeft_Rank"), "");
    EXPECT_EQ(Caption("BookTextLeft_Scores"), "4321");
}

INSTANTIATE_TEST_SUITE_P(EachRank, CaveMediaTest, testing::Values(0, 1, 2));

namespace {

// Media whose waited-on effects and clip never end.
CaveMedia NeverEnding()
{
    CaveMedia media;
    media.endlessBookFlash = true;
    media.endlessSparkle = true;
    media.pillarClipEnds = false;
    return media;
}

class NeverEndingCaveTest : public CaveSceneTest {
protected:
    NeverEndingCaveTest() : CaveSceneTest(NeverEnding()) {}
};

} // namespace

// Effects and a clip that never end cannot hold the game in the cave: each
// wait is over after the longest wait, and the finale lets the game go.
TEST_F(NeverEndingCaveTest, WaitsOnEffectsAndClipsThatNeverEndStillEnd)
{
    Load();
    cave->SetStage(5);
    bed.TakePlayed("door");
    const int knockFrame = RunUntil(30.0f, [&] { return bed.TakePlayed("knock"); });
    EXPECT_GT(knockFrame * kFrame, CaveScene::kLongestWait - 1.0f);
    EXPECT_LT(knockFrame * kFrame, CaveScene::kLongestWait + 1.0f);

    cave->SetStage(CaveScene::kFinale);
    RunUntil(120.0f, [&] { return !cave->IsBusy(); });
    EXPECT_FALSE(cave->IsBusy());
    EXPECT_EQ(Caption("BookTextLeft_Scores"), "4321");
    EXPECT_EQ(cave->GetTextEffectCount(), 1u) << "only the score's sparkle plays on";
}

// Without its media the cave still runs every stage and its finale ends;
// each missing file is logged, none is reported.
TEST(CaveSceneWithoutMedia, RunsEveryStageAndEndsItsFinale)
{
    ResetGameGlobals();
    SceneTestBed bed(kCaveSounds);
    FontManager fonts;
    GuiManager gui;
    ReportCatcher reports;
    CaveScene cave;
    cave.Load();
    for (int stage = 0; stage <= CaveScene::kFinale + 1; ++stage) {
        cave.SetStage(stage);
        for (int frame = 0; frame < 40; ++frame) {
            cave.Update(0.25f);
            bed.Drawn([&] { cave.Draw(); });
        }
        cave.Finish();
    }
    cave.SetStage(CaveScene::kFinale);
    for (int frame = 0; frame < 400 && cave.IsBusy(); ++frame)
        cave.Update(0.25f);
    EXPECT_FALSE(cave.IsBusy());
    EXPECT_EQ(reports.Count(), 0u);
    EXPECT_GE(bed.CountLog("No intro_text.gui in the data: the cave scene goes without it"), 1);
    ResetGameGlobals();
}
