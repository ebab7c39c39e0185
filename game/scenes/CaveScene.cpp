/*
 * Drives the cave background through its stages. SetStage sets up the clocks and effects a stage
 * starts with, Update advances them each frame, Finish jumps the running stage to its end state,
 * and Draw chooses what to show from the same fields. mPhase means something different in each
 * stage: a shadow's fade in stages 1 and 2, the door's remaining time in 4, and the page number in
 * 6 and the finale. Load must run first; pictures and effects whose data is absent stay null. The
 * finale ends with a chain of closing steps, each a clock that runs from 0 to 1.
 */
#include "game/scenes/CaveScene.h"

#include "engine/File/FileReader.h"
#include "engine/File/FileSysManager.h"
#include "engine/Gui/Font.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiText.h"
#include "engine/Log/LogManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaLoops.h"
#include "engine/Script/LuaScript.h"
#include "engine/Util/StringUtil.h"
#include "game/GameGlobals.h"
#include "game/scenes/SceneEffects.h"

#include <algorithm>
#include <cstdio>

namespace {

// Holds the cave's sprite layout and the book_pos global. When it is absent, every sprite it names
// stays null.
const char kExFile[] = "cave_bk_ex.lua";
// Read both as a GUI layout and as a Lua script. It supplies the book's window, the medals
// animation, the font, the rank names and the closing text.
const char kBookFile[] = "intro_text.gui";

// Stages 1 and 2: a fire lights every second; this marks all of them lit.
constexpr float kAllLit = 2.0f;
// A lighting fire's shadow fades over this many seconds: mPhase counts down from 1 to 0 and is
// used as the shadow's alpha.
constexpr float kFireInterval = 1.0f;
// Stage 4: the door stays four seconds.
constexpr float kDoorFade = 0.25f;
// Stages 6 and 7: pages turn eight a second; page 20 is the last of stage
// 6, page 30 ends the finale's turning.
constexpr float kPageRate = 8.0f;
// Stage 6 stops mPhase here. Page kLastPage + 1 is then drawn beneath it while mRise, used as a
// 0..1 fade, clears the top page over one second.
constexpr float kLastPage = 20.0f;
constexpr float kFinalePage = 30.0f;
// The finale starts on the page that stage 6 revealed and turns it up to kFinalePage once the page
// has risen.
constexpr float kFirstFinalePage = 21.0f;
// The finale: the page rises 90 units at 15 a second.
constexpr float kRiseRate = 15.0f;
// Example: a rise of 90 units at 15 units a second takes six seconds before any page turns.
constexpr float kRiseTop = 90.0f;
// The big book starts over the risen page, as small as the page, and flies
// to the screen's middle, growing to full size.
constexpr float kBookHalf = 64.0f;
constexpr float kStartScaleX = 0.18f;
constexpr float kStartScaleY = 0.17f;
// The scale grows by one unit a second, so the book reaches full size after 1.5 - 0.18 = 1.32 s.
// Its position is clamped toward kFlightEnd on its own and keeps moving even after the writing
// starts.
constexpr float kFullScale = 1.5f;
constexpr float kFlightRateX = 10.0f;
constexpr float kFlightRateY = 100.0f;
constexpr float kFlightEndX = 400.0f;
constexpr float kFlightEndY = 300.0f;
// One letter at most every frame, at least this far apart.
constexpr float kLetterInterval = 0.02f;
// Where a value's sparkle starts, right of its caption's corner.
constexpr float kSparkleX = 80.0f;
// Only the name's sparkle sits lower; the rank and score sparkles use a drop of 0.
constexpr float kNameSparkleDrop = 5.0f;
// The ink of the story on the big book's paper.
const Colour kInk(0.16f, 0.08f, 0.03f, 1.0f);

// Shadow i and fire i share an index: lighting fire i is what fades shadow i.
const char* const kShadowNames[CaveScene::kFires] = {"shadow_01", "shadow_02", "shadow_03",
                                                     "shadow_04", "shadow_05", "shadow_06"};
const char* const kFireNames[CaveScene::kFires] = {"cave_fire01", "cave_fire02", "cave_fire03",
                                                   "cave_fire04", "cave_fire05", "cave_fire06"};
// The Lua globals of the rank names, best rank first, in the same order as the slots RankFor picks
// from.
const char* const kRankKeys[CaveScene::kRanks] = {"RankTxt01", "RankTxt02", "RankTxt03"};
// Entry i of kLabels is the caption of entry i of kValues: the name, the rank and the total score.
const char* const kLabels[3] = {"BookTextLeft_NameT", "BookTextLeft_RankT", "BookTextLeft_ScoresT"};
const char* const kValues[3] = {"BookTextLeft_Name", "BookTextLeft_Rank", "BookTextLeft_Scores"};
// The closing step whose clock fades each label in.
constexpr int kLabelSteps[3] = {0, 2, 5};

// Lets a sprite whose data was absent stay null without each caller testing it.
void SetColour(BaseSprite* sprite, float r, float g, float b, float a)
{
    if (sprite)
        sprite->SetColourRGBA(r, g, b, a);
}

// Whether a file of the cave is in the data. One that is not is logged and
// its part of the scene left out, so a game started without the cave's media
// still runs.
bool InSceneData(const std::string& file)
{
    // Without a file system there is nothing to check against, so the file counts as present.
    FileSysManager* files = FileSysManager::GetSingletonPtr();
    if (!files)
        return true;
    // The loaders look data files up by their lower-case names.
    std::string name = file;
    ToLower(name);
    FileReader reader;
    if (files->FindFile(name, reader))
        return true;
    LogManager::PrintIfOpen("No %s in the data: the cave scene goes without it", file.c_str());
    return false;
}

// An effect is looked up as name.particle. When that file is missing, nullptr is returned and the
// effect is never loaded.
ParticleSystem* LoadEffect(const std::string& name)
{
    return InSceneData(name + ".particle") ? LoadSceneEffect(name) : nullptr;
}

} // namespace

CaveScene::CaveScene() = default;

CaveScene::~CaveScene() = default;

void CaveScene::Load()
{
    // Later calls return at once, so a second Load neither reloads the pictures nor clears the
    // finale clocks.
    if (mLoaded)
        return;
    mLoaded = true;
    GuiManager* gui = GuiManager::GetSingletonPtr();
    // The book's window is a global. It is built only if none exists yet, so another scene that
    // finds it already built reuses it.
    if (!gBookTextLeft && gui && InSceneData(kBookFile)) {
        gBookTextLeft = gui->CreateContainer(kBookFile, "BookTextLeft");
        // Drawn by the scene alone: never a target of the mouse.
        gBookTextLeft->SetDisabled(true);
        for (const char* name : kValues)
            if (GuiText* text = Find<GuiText>(gBookTextLeft, name))
                text->Update();
    }
    LoadBookTexts();
    if (InSceneData(kExFile)) {
        LuaScript script;
        script.DoFile(kExFile, true);
        LuaStackGuard guard(script);
        float x = 0.0f, y = 0.0f;
        // book_pos is optional: when it is missing or not two numbers, mBookPos keeps its value.
        if (script.GetGlobal("book_pos").GetFloats2(x, y))
            mBookPos = Vector2(x, y);
    }
    if (InSceneData("cave_bk.lua"))
        LoadSceneTable("cave_bk.lua", "cave_bk");
    LoadPictures();
    LoadEffects();
    // The clocks are cleared and the book's texts hidden last, after the window exists, because
    // ResetBookTexts finds its widgets in that window.
    mFinaleSteps.fill(0.0f);
    ResetBookTexts();
}

// Every sprite from kExFile depends on that single file. Each page and the medals are checked one
// by one, so a missing page leaves only its own slot null.
void CaveScene::LoadPictures()
{
    SpriteManager* sprites = SpriteManager::GetSingletonPtr();
    if (!sprites)
        return;
    if (InSceneData(kExFile)) {
        auto sprite = [&](const char* name) { return sprites->CreateSpriteFromFile(kExFile, name); };
        auto anim = [&](const char* name) { return sprites->CreateAnimSpriteFromFile(kExFile, name); };
        mStone = sprite("stone_layer");
        for (int i = 0; i < kFires; ++i)
            mShadows[i] = sprite(kShadowNames[i]);
        mDoor = sprite("door");
        mCeiling = sprite("ceiling_layer");
        mPillarLayer = anim("pillar_layer");
        mPillars[0] = anim("pillar_01");
        mPillars[1] = anim("pillar_02");
        mBook = anim("book_01");
        mBigBook = sprite("BigBook");
    }
    // Made without any data check; it is the finale's backdrop once the book fills the screen.
    mBlack = sprites->CreateSprite("empty");
    for (int n = 1; n <= kPages; ++n) {
        char name[16];
        // Page n of 1..kPages is book01.png..book31.png. It is stored at index n - 1, the index
        // that mPhase selects.
        std::snprintf(name, sizeof name, "book%02d.png", n);
        if (InSceneData(name))
            mPages[n - 1] = sprites->CreateSprite(name);
    }
    if (InSceneData(kBookFile))
        mMedals = sprites->CreateAnimSpriteFromFile(kBookFile, "medals");
}

void CaveScene::LoadEffects()
{
    mWaterfall = LoadEffect("cave_waterfall");
    for (int i = 0; i < kFires; ++i)
        mFires[i] = LoadEffect(kFireNames[i]);
    mDoorEffect = LoadEffect("cave_door");
    mBookEffects[0] = LoadEffect("cave_book");
    mBookEffects[1] = LoadEffect("cave_book1");
    mLight = LoadEffect("cave_light");
    mWinMedal = LoadEffect("win_medal");
    mWinText = LoadEffect("win_text");
}

void CaveScene::LoadBookTexts()
{
    // The old texts and names are cleared first, so the reload in the finale replaces them instead
    // of adding to them. Without the book file, the closing text and the rank names stay empty.
    mBookTexts.clear();
    mRankNames.fill(std::string());
    if (!InSceneData(kBookFile))
        return;
    LuaScript script;
    script.DoFile(kBookFile, true);
    LuaStackGuard guard(script);
    // The font changes only when BookFont is a string; otherwise the font from an earlier load, or
    // none, stays.
    if (LuaObject font = script.GetGlobal("BookFont"); font.IsString()) {
        if (FontManager* fonts = FontManager::GetSingletonPtr())
            mBookFont = fonts->GetFont(font.ToString());
    }
    // Each rank keeps its own slot, so a missing name leaves its rank without
    // a name instead of moving the others up or out of reach.
    for (int i = 0; i < kRanks; ++i) {
        LuaStackGuard rankGuard(script);
        if (LuaObject name = script.GetGlobal(kRankKeys[i]); name.IsString())
            mRankNames[i] = name.ToString();
    }
    // One record for every entry: a missing caption or place keeps the one
    // before it.
    TextEntry entry;
    ForEachValue(script.GetGlobal("BookText"), [&](const LuaObject& value) {
        if (!value.IsTable())
            return;
        entry.shown.clear();
        if (LuaObject caption = value.GetField("Caption"); caption.IsString())
            entry.text = caption.ToString();
        float x = 0.0f, y = 0.0f;
        if (value.GetField("Pos").GetFloats2(x, y))
            entry.pos = Vector2(x, y);
        mBookTexts.push_back(entry);
    });
}

// Null when the window was never built or has no widget of that name; each caller tests for it.
GuiText* CaveScene::BookWidget(const char* name) const { return Find<GuiText>(gBookTextLeft, name); }

void CaveScene::ResetBookTexts()
{
    // The labels become transparent white, so DrawBook can fade them in through alpha alone.
    for (const char* name : kLabels)
        if (GuiText* label = BookWidget(name))
            label->SetColour(Colour(1.0f, 1.0f, 1.0f, 0.0f));
    for (const char* name : kValues)
        if (GuiText* value = BookWidget(name))
            value->mCaption.SetText("");
}

// Example: 150 or more medals give slot 0, 60 to 149 give slot 1, and anything fewer, negative
// totals included, gives slot 2.
const std::string& CaveScene::RankFor(int medals) const
{
    if (medals >= kFirstRankMedals)
        return mRankNames[0];
    if (medals >= kSecondRankMedals)
        return mRankNames[1];
    return mRankNames[2];
}

void CaveScene::SetStage(int stage)
{
    EnterStage(stage);
    // Zeroed so that time waited in the previous stage cannot end a wait of the new one early.
    mWaited = 0.0f;
    switch (stage) {
    case 0:
        // All six shadows are opaque: no fire is lit yet.
        for (Sprite* shadow : mShadows)
            SetColour(shadow, 0.0f, 0.0f, 0.0f, 1.0f);
        break;
    case 1:
    case 2: {
        // Stage 1 lights fires 0..2 and stage 2 lights fires 3..5, starting on the first fire with
        // a full one-second fade. Shadows from first onward are made opaque again, and the three
        // fires' effects restart.
        const int first = stage == 1 ? 0 : 3;
        mFireIndex = first;
        mPhase = kFireInterval;
        for (int i = first; i < kFires; ++i)
            SetColour(mShadows[i], 0.0f, 0.0f, 0.0f, 1.0f);
        for (int i = first; i < first + 3; ++i)
            RestartEffect(mFires[i]);
        PlaySceneSound("vashkel_fire");
        break;
    }
    case 3:
        RestartEffect(mLight);
        PlaySceneSound("vashkel_l");
        break;
    case 4:
        // mPhase is the door's remaining time. Update lowers it at kDoorFade a second, and Draw
        // stops drawing the door when it reaches 0.
        mPhase = 1.0f;
        RestartEffect(mDoorEffect);
        PlaySceneSound("vashkel_door");
        break;
    case 5:
        // The knock cue is armed, and the rising pillar and its book start over from their first
        // frame.
        mCueDone = false;
        if (mPillars[0])
            mPillars[0]->ResetTime();
        if (mBook)
            mBook->ResetTime();
        PlaySceneSound("door");
        break;
    case 6:
        // Page 0 first, and mRise, here the top page's fade, at none.
        mPhase = 0.0f;
        mRise = 0.0f;
        mCueDone = false;
        RestartEffect(mBookEffects[0]);
        PlaySceneSound("vashkel_book");
        break;
    case kFinale:
        // The texts are read again so that every line, including those from an earlier finale,
        // starts hidden.
        LoadBookTexts();
        RestartEffect(mWinMedal);
        RestartEffect(mBookEffects[1]);
        mPhase = kFirstFinalePage;
        mRise = 0.0f;
        // The big book starts half a book right of and below the page's corner, at the height the
        // page reaches after its full rise.
        mBigBookPos = Vector2(mBookPos.x + kBookHalf, mBookPos.y - kRiseTop + kBookHalf);
        mBigBookScale = Vector2(kStartScaleX, kStartScaleY);
        PlaySceneSound("island_s");
        mLetterTime = 0.0f;
        mLetters = 0;
        mLine = 0;
        // Every closing clock returns to 0 so each step plays its sound again, and the sparkles of
        // an earlier finale are cleared.
        mFinaleSteps.fill(0.0f);
        mCueDone = false;
        mTextEffects.Clear();
        ResetBookTexts();
        break;
    default:
        break;
    }
}

// Closing step 6 is only ever set to exactly 1, when the score is written, so the exact comparison
// holds.
bool CaveScene::IsBusy() { return mStage == kFinale && mFinaleSteps[6] != 1.0f; }

void CaveScene::Finish()
{
    // Finish moves the running stage to the state its Update would reach: all three fires of stage
    // 1 or 2 lit with their shadows gone, the door gone in stage 4, and the last page in stage 6.
    // mFinished also keeps later fire and statue cues silent and changes what stages 4 and 5 draw.
    mFinished = true;
    switch (mStage) {
    case 1:
    case 2: {
        const int first = mStage == 1 ? 0 : 3;
        mPhase = 0.0f;
        mFireIndex = first + 2;
        for (int i = first; i < first + 3; ++i)
            SetColour(mShadows[i], 0.0f, 0.0f, 0.0f, 0.0f);
        StopSceneSound("vashkel_fire");
        break;
    }
    case 3:
        StopSceneSound("vashkel_l");
        break;
    case 4:
        mPhase = 0.0f;
        StopSceneSound("vashkel_door");
        break;
    case 5:
        StopSceneSound("door");
        break;
    case 6:
        mPhase = kLastPage;
        StopSceneSound("vashkel_book");
        StopSceneSound("statue_l");
        break;
    default:
        break;
    }
}

bool CaveScene::WaitOver(bool ended, float dt)
{
    // Example: at 60 frames a second, waiting for an effect that never ends returns false until
    // mWaited passes 10 s. That happens on about frame 601, which returns true and sets mWaited
    // back to 0.
    if (!ended) {
        mWaited += dt;
        if (mWaited <= kLongestWait)
            return false;
    }
    mWaited = 0.0f;
    return true;
}

void CaveScene::Update(float dt)
{
    Scene::Update(dt);
    // The waterfall runs in every stage, and from stage 3 on all six fires keep burning.
    UpdateEffect(mWaterfall, dt);
    switch (mStage) {
    case 1:
        UpdateFireStage(dt, 2);
        break;
    case 2:
        UpdateFireStage(dt, 5);
        break;
    case 3:
        UpdateFires(dt, kFires - 1);
        UpdateEffect(mLight, dt);
        break;
    case 4:
        // Clamped at 0, so Draw's mPhase > 0 test hides the door for good after four seconds.
        mPhase = std::max(mPhase - dt * kDoorFade, 0.0f);
        UpdateFires(dt, kFires - 1);
        if (!mFinished)
            UpdateEffect(mDoorEffect, dt);
        UpdateEffect(mLight, dt);
        break;
    case 5:
        UpdatePillar(dt);
        break;
    case 6:
        UpdatePages(dt);
        break;
    case kFinale:
        UpdateFinale(dt);
        break;
    default:
        break;
    }
}

void CaveScene::UpdateFires(float dt, int last)
{
    // A last above kFires - 1 is limited by the bound, and a negative last updates no fire.
    for (int i = 0; i <= last && i < kFires; ++i)
        UpdateEffect(mFires[i], dt);
}

// Example in stage 1: the index is 0 and mPhase is 1. After one second mPhase drops below 0, fire
// 1 starts with mPhase back at 1, and its sound plays unless Finish has run. Past fire 2 the index
// stays at 2 and mPhase becomes kAllLit, which is above 0, so every later call returns early.
void CaveScene::UpdateFireStage(float dt, int lastFire)
{
    UpdateFires(dt, mFireIndex);
    if (mPhase != kAllLit)
        mPhase -= dt;
    if (mPhase >= 0.0f)
        return;
    mPhase = kFireInterval;
    if (!mFinished)
        PlaySceneSound("vashkel_fire");
    if (++mFireIndex > lastFire) {
        mFireIndex = lastFire;
        mPhase = kAllLit;
    }
}

void CaveScene::UpdatePillar(float dt)
{
    UpdateFires(dt, kFires - 1);
    UpdateEffect(mLight, dt);
    if (mPillars[0])
        mPillars[0]->Update(dt);
    if (mBook)
        mBook->Update(dt);
    // The knock comes when the pillar has risen (or, with a clip that never
    // ends, once the longest wait is over).
    if (!mCueDone && WaitOver(!mPillars[0] || !mPillars[0]->IsClipRunning(), dt)) {
        PlaySceneSound("knock");
        mCueDone = true;
    }
}

void CaveScene::UpdatePages(float dt)
{
    UpdateFires(dt, kFires - 1);
    UpdateEffect(mLight, dt);
    if (mPillars[1])
        mPillars[1]->Update(dt);
    // Example: at 8 pages a second, page 20 is passed after 2.5 s. From then on mPhase stays at
    // 20, the book effect runs, mRise fades the top page over one second, and the statue cue plays
    // once.
    mPhase += dt * kPageRate;
    if (mPhase <= kLastPage)
        return;
    UpdateEffect(mBookEffects[0], dt);
    if (!mFinished && !mCueDone) {
        PlaySceneSound("statue_l");
        mCueDone = true;
    }
    mPhase = kLastPage;
    mRise = std::min(mRise + dt, 1.0f);
}

void CaveScene::UpdateFinale(float dt)
{
    UpdateFires(dt, kFires - 1);
    UpdateEffect(mLight, dt);
    if (mPillars[1])
        mPillars[1]->Update(dt);
    UpdateEffect(mBookEffects[0], dt);

    // The page rises first, for six seconds. Only then do the pages turn from 21 to 30, which
    // takes 9 / 8 = 1.125 s.
    mRise += dt * kRiseRate;
    if (mRise > kRiseTop) {
        mRise = kRiseTop;
        mPhase += dt * kPageRate;
        if (mPhase > kFinalePage) {
            mPhase = kFinalePage;
            UpdateEffect(mBookEffects[1], dt);
            if (!mCueDone) {
                PlaySceneSound("door_crystal");
                mCueDone = true;
            }
            // The flight waits for the book's light to die (at most the
            // longest wait); once begun, the book has left its start.
            const bool flying = mBigBookScale.x != kStartScaleX;
            if (flying || WaitOver(!IsEffectAlive(mBookEffects[1]), dt)) {
                // A scale still at its start value means this is the flight's first frame, so the
                // camera sound plays once.
                if (mBigBookScale.x == kStartScaleX)
                    PlaySceneSound("camera01");
                mBigBookPos.x = std::min(mBigBookPos.x + dt * kFlightRateX, kFlightEndX);
                mBigBookPos.y = std::min(mBigBookPos.y + dt * kFlightRateY, kFlightEndY);
                mBigBookScale.x = std::min(mBigBookScale.x + dt, kFullScale);
                mBigBookScale.y = std::min(mBigBookScale.y + dt, kFullScale);
            }
        }
    }
    // std::min clamps the scale to exactly kFullScale, so writing starts on the frame the book
    // reaches full size.
    if (mBigBookScale.x != kFullScale)
        return;
    TypeBookText(dt);
    // The closing steps wait until every line has been written out in full.
    if (mLine == mBookTexts.size())
        UpdateClosingSteps(dt);
}

// Example for the caption "ab": successive ticks show "", then "a", then "ab". On that third tick
// mLetters reaches 3, so the next line begins. The typing sound plays on the first tick of each
// line, and an empty caption takes one tick.
void CaveScene::TypeBookText(float dt)
{
    mLetterTime += dt;
    if (mLetterTime <= kLetterInterval)
        return;
    mLetterTime = 0.0f;
    if (mLine >= mBookTexts.size())
        return;
    TextEntry& entry = mBookTexts[mLine];
    entry.shown.assign(entry.text, 0, std::min(mLetters, entry.text.size()));
    if (++mLetters == 1)
        PlaySceneSound("intro_text1");
    if (mLetters > entry.text.size()) {
        ++mLine;
        mLetters = 0;
    }
}

bool CaveScene::RunStep(int step, const char* sound, float dt)
{
    // A clock runs from 0 to 1 over one second. Its sound plays on the frame it is still exactly
    // 0, and once it is clamped to 1, every later call returns true at once. Steps 1, 3 and 6
    // never run here; they are set straight to 1 as flags.
    float& clock = mFinaleSteps[step];
    if (clock == 1.0f)
        return true;
    if (clock == 0.0f)
        PlaySceneSound(sound);
    clock += dt;
    if (clock <= 1.0f)
        return false;
    clock = 1.0f;
    return true;
}

void CaveScene::ShowValue(const char* widget, const std::string& value, float dropY)
{
    // mWinText is placed right of the caption's area and added to mTextEffects through AddCopy,
    // which TextEffectsDone then waits on. The statistics sound plays even when the widget is
    // missing.
    if (GuiText* text = BookWidget(widget)) {
        text->mCaption.SetText(value);
        if (mWinText) {
            const Rect& area = text->mCaption.GetArea();
            mWinText->SetPosition(Vector2(area.x1 + kSparkleX, area.y1 + dropY));
            mTextEffects.AddCopy(mWinText);
        }
    }
    PlaySceneSound("statistics");
}

bool CaveScene::TextEffectsDone(float dt)
{
    // Example: with no sparkle added, as when mWinText is null, the count is 0 and the wait ends
    // at once.
    const bool done = WaitOver(mTextEffects.GetCount() == 0, dt);
    // Sparkles that would never end are taken away.
    if (done)
        mTextEffects.Clear();
    return done;
}

void CaveScene::UpdateClosingSteps(float dt)
{
    mTextEffects.Update(dt);
    // Each frame walks the chain from the start and returns at the first step still running. The
    // order is: name label fade, name written, its sparkles, rank label fade, rank written, its
    // sparkles, medal fade-in, score label fade, then the score written.
    [&] {
        if (!RunStep(0, "statistics2", dt))
            return;
        if (mFinaleSteps[1] != 1.0f) {
            mFinaleSteps[1] = 1.0f;
            ShowValue(kValues[0], gPlayerName, kNameSparkleDrop);
        }
        if (!TextEffectsDone(dt))
            return;
        if (!RunStep(2, "statistics2", dt))
            return;
        if (mFinaleSteps[3] != 1.0f) {
            mFinaleSteps[3] = 1.0f;
            ShowValue(kValues[1], RankFor(gMedalTotal), 0.0f);
        }
        if (!TextEffectsDone(dt))
            return;
        if (!RunStep(4, "statistics1", dt))
            return;
        if (!RunStep(5, "statistics2", dt))
            return;
        if (mFinaleSteps[6] != 1.0f) {
            mFinaleSteps[6] = 1.0f;
            ShowValue(kValues[2], ToString(gSavedTotalScore), 0.0f);
        }
    }();
    // The win-medal effect runs only once the medal has fully faded in, the same condition under
    // which DrawBook renders it.
    if (mFinaleSteps[4] == 1.0f)
        UpdateEffect(mWinMedal, dt);
}

void CaveScene::DrawFires(int last)
{
    for (int i = 0; i <= last && i < kFires; ++i)
        RenderEffect(mFires[i]);
}

void CaveScene::DrawShadows(int first)
{
    // Shadows before first belong to fires already lit and are not drawn; a negative first draws
    // all of them.
    for (int i = std::max(first, 0); i < kFires; ++i)
        DrawAtOwnPlace(mShadows[i]);
}

void CaveScene::DrawPage(int page, const Vector2& at)
{
    // An index outside 0..kPages - 1, or a page missing from the data, draws nothing.
    if (page >= 0 && page < kPages && mPages[page])
        mPages[page]->DrawAt(at);
}

void CaveScene::Draw()
{
    Scene::Draw();
    // The waterfall and then the stone are drawn first, behind every stage.
    RenderEffect(mWaterfall);
    DrawAtOwnPlace(mStone);
    switch (mStage) {
    case 0:
        DrawShadows(0);
        DrawAtOwnPlace(mDoor);
        break;
    case 1:
    case 2:
        // The shadow of the fire now lighting takes mPhase, falling from 1 to 0, as its alpha;
        // earlier shadows are not drawn.
        if (mPhase != kAllLit)
            SetColour(mShadows[mFireIndex], 0.0f, 0.0f, 0.0f, mPhase);
        DrawShadows(mFireIndex);
        DrawAtOwnPlace(mDoor);
        DrawFires(mFireIndex);
        break;
    case 3:
        DrawFires(kFires - 1);
        RenderEffect(mLight);
        DrawAtOwnPlace(mDoor);
        DrawAtOwnPlace(mCeiling);
        break;
    case 4:
        if (mPhase > 0.0f)
            DrawAtOwnPlace(mDoor);
        DrawFires(kFires - 1);
        if (!mFinished)
            RenderEffect(mDoorEffect);
        RenderEffect(mLight);
        DrawAtOwnPlace(mCeiling);
        break;
    case 5:
        DrawFires(kFires - 1);
        RenderEffect(mLight);
        // After Finish, the rising clips are swapped for the risen pillar and the book's first
        // page at mBookPos.
        if (!mFinished) {
            DrawOnTrack(mPillars[0]);
            DrawOnTrack(mBook);
        } else {
            DrawOnTrack(mPillars[1]);
            DrawPage(0, mBookPos);
        }
        DrawAtOwnPlace(mPillarLayer);
        DrawAtOwnPlace(mCeiling);
        break;
    case 6:
        DrawFires(kFires - 1);
        RenderEffect(mLight);
        DrawOnTrack(mPillars[1]);
        if (mBookEffects[0])
            mBookEffects[0]->SetPosition(Vector2(mBookPos.x + kBookHalf, mBookPos.y + kBookHalf));
        // Once the turning stops, page 21 and the book effect lie beneath page 20, which fades out
        // as mRise grows.
        if (mPhase == kLastPage) {
            RenderEffect(mBookEffects[0]);
            DrawPage(static_cast<int>(kLastPage) + 1, mBookPos);
        }
        if (const int page = static_cast<int>(mPhase); page >= 0 && page < kPages) {
            SetColour(mPages[page], 1.0f, 1.0f, 1.0f, 1.0f - mRise);
            DrawPage(page, mBookPos);
        }
        DrawAtOwnPlace(mPillarLayer);
        DrawAtOwnPlace(mCeiling);
        break;
    case kFinale:
        DrawFinale();
        break;
    default:
        break;
    }
}

void CaveScene::DrawFinale()
{
    // Until the big book is full size, the cave, the rising page and its effect are drawn. After
    // that, only the black backdrop stays behind the book.
    if (mBigBookScale.x < kFullScale) {
        DrawFires(kFires - 1);
        RenderEffect(mLight);
        DrawOnTrack(mPillars[1]);
        if (mBookEffects[0]) {
            mBookEffects[0]->SetPosition(Vector2(mBookPos.x + kBookHalf, mBookPos.y - mRise + kBookHalf));
            mBookEffects[0]->Render();
        }
        if (const int page = static_cast<int>(mPhase);
            mPhase != kFinalePage && page >= 0 && page < kPages && mPages[page])
            mPages[page]->Draw(static_cast<int>(mBookPos.x), static_cast<int>(mBookPos.y - mRise));
        DrawAtOwnPlace(mPillarLayer);
        DrawAtOwnPlace(mCeiling);
    } else if (mBlack) {
        // The cave is gone behind a black screen.
        mBlack->SetColourRGBA(0.0f, 0.0f, 0.0f, 1.0f);
        mBlack->DrawScale(0, 0, 800, 600);
    }
    // The book appears only once the last page has turned, the same moment its flight may begin.
    if (mPhase == kFinalePage)
        DrawBook();
}

void CaveScene::DrawBook()
{
    if (mBigBook)
        mBigBook->DrawEx(mBigBookPos.x, mBigBookPos.y, mBigBookScale.x, mBigBookScale.y, 0.0f, 0.0f, 0.0f);
    RenderEffect(mBookEffects[1]);
    // Each label takes its alpha from a closing clock through kLabelSteps, so it fades in over
    // that step's second.
    for (int i = 0; i < 3; ++i)
        if (GuiText* label = BookWidget(kLabels[i]))
            label->SetColour(Colour(1.0f, 1.0f, 1.0f, mFinaleSteps[kLabelSteps[i]]));
    if (mBookFont) {
        // The font's glyphs are white: the story is written in the book's ink.
        if (Sprite* glyphs = mBookFont->GetImage())
            glyphs->SetColourRGBA(kInk.r, kInk.g, kInk.b, kInk.a);
        for (const TextEntry& entry : mBookTexts)
            mBookFont->DrawText(entry.pos, entry.shown);
    }
    if (gBookTextLeft)
        gBookTextLeft->Render();
    if (mMedals) {
        // Example: at 0.5 the medal draws half transparent at 1.5 times its size; at 1 it is
        // opaque at its own size, with the win effect drawn beneath it.
        const float shown = mFinaleSteps[4];
        if (shown == 1.0f && mWinMedal) {
            mWinMedal->SetPosition(mMedals->GetPosition());
            mWinMedal->Render();
        }
        // The medal shrinks from double size while it fades in.
        mMedals->SetColourRGBA(1.0f, 1.0f, 1.0f, shown);
        const Vector2& at = mMedals->GetPosition();
        mMedals->DrawFrameEx(at.x, at.y, 0, 2.0f - shown, 2.0f - shown, 0.0f, 0.0f, 0.0f);
    }
    // The sparkles are drawn last, over the book and its text.
    mTextEffects.Render();
}
