#pragma once
#include "engine/Particle/ParticleList.h"
#include "engine/Util/Vector2.h"
#include "game/scenes/Scene.h"
#include "game/scenes/TextEntry.h"

#include <array>
#include <string>
#include <vector>

class AnimSprite;
class Font;
class GuiText;
class ParticleSystem;
class Sprite;

// The animated background of world 5, the last world, and of the episode
// map, which shows it at stage 0. Its stage is the number of levels won in
// the world: six fires are lit two stages running as their shadows fade, a
// light rises, the door vanishes, a pillar rises with a book whose pages
// turn, and the finale lifts the last page, grows the big book until it fills
// the screen, writes the story's closing text and then the player's name,
// rank, medal and total score. Sprites and effects belong to their managers;
// the scene only points at them.
class CaveScene : public Scene {
public:
    static constexpr int kFinale = 7;
    static constexpr int kFires = 6;
    static constexpr int kPages = 31;
    static constexpr int kRanks = 3;
    static constexpr int kFinaleSteps = 7;
    // A waited-on effect or clip that has not ended after this long is taken
    // as ended, so broken data can never hold the game in the cave.
    static constexpr float kLongestWait = 10.0f;
    // The medal totals from which the player earns the first and the second rank.
    static constexpr int kFirstRankMedals = 150;
    static constexpr int kSecondRankMedals = 60;

    CaveScene();
    ~CaveScene() override;

    void Load() override;
    void Update(float dt) override;
    void Draw() override;
    void SetStage(int stage) override;
    // True in the finale until the score has been written.
    bool IsBusy() override;
    void Finish() override;

    // The book's font, the rank names and the closing text, all letters hidden.
    void LoadBookTexts();
    // The book's labels hidden and its values emptied.
    void ResetBookTexts();

    // The rank name for a medal total: always one of the three slots, empty
    // where the data names none.
    const std::string& RankFor(int medals) const;

    const std::vector<TextEntry>& GetBookTexts() const { return mBookTexts; }
    const std::array<std::string, kRanks>& GetRankNames() const { return mRankNames; }
    float GetFinaleStep(int step) const { return mFinaleSteps[step]; }
    float GetPhase() const { return mPhase; }
    float GetRise() const { return mRise; }
    int GetFireIndex() const { return mFireIndex; }
    const Vector2& GetBookPos() const { return mBookPos; }
    const Vector2& GetBigBookPos() const { return mBigBookPos; }
    const Vector2& GetBigBookScale() const { return mBigBookScale; }
    size_t GetTextEffectCount() const { return mTextEffects.GetCount(); }

private:
    void LoadPictures();
    void LoadEffects();
    // Fires 0..last move on.
    void UpdateFires(float dt, int last);
    void UpdateFireStage(float dt, int lastFire);
    void UpdatePillar(float dt);
    void UpdatePages(float dt);
    void UpdateFinale(float dt);
    void TypeBookText(float dt);
    void UpdateClosingSteps(float dt);
    // Runs closing step k one frame; true once it has reached its end.
    bool RunStep(int step, const char* sound, float dt);
    // Writes a value of the book's window with its sparkle; false while the
    // sparkles of the last value still play.
    void ShowValue(const char* widget, const std::string& value, float dropY);
    bool TextEffectsDone(float dt);
    // True when the awaited thing has ended, or has been awaited longer than
    // the longest wait; the wait starts again after either.
    bool WaitOver(bool ended, float dt);
    void DrawFires(int last);
    void DrawShadows(int first);
    void DrawPage(int page, const Vector2& at);
    void DrawFinale();
    void DrawBook();
    GuiText* BookWidget(const char* name) const;

    ParticleSystem* mWaterfall = nullptr;
    Sprite* mStone = nullptr;
    std::array<Sprite*, kFires> mShadows{};
    Sprite* mBlack = nullptr;
    Sprite* mDoor = nullptr;
    Sprite* mCeiling = nullptr;
    std::array<AnimSprite*, 2> mPillars{};
    AnimSprite* mBook = nullptr;
    // The floor's lip in front of the pillar: drawn at its own place, with no key track.
    AnimSprite* mPillarLayer = nullptr;
    Sprite* mBigBook = nullptr;
    std::array<Sprite*, kPages> mPages{};
    std::array<ParticleSystem*, kFires> mFires{};
    ParticleSystem* mDoorEffect = nullptr;
    std::array<ParticleSystem*, 2> mBookEffects{};
    ParticleSystem* mLight = nullptr;
    Vector2 mBookPos;
    Vector2 mBigBookPos;
    Vector2 mBigBookScale;
    float mPhase = 0.0f;
    float mRise = 0.0f;
    float mLetterTime = 0.0f;
    int mFireIndex = 0;
    bool mCueDone = false;
    std::vector<TextEntry> mBookTexts;
    Font* mBookFont = nullptr;
    size_t mLine = 0;
    size_t mLetters = 0;
    AnimSprite* mMedals = nullptr;
    // One slot per rank, best first; empty where the data names no rank.
    std::array<std::string, kRanks> mRankNames;
    ParticleSystem* mWinMedal = nullptr;
    std::array<float, kFinaleSteps> mFinaleSteps{};
    ParticleSystem* mWinText = nullptr;
    ParticleList mTextEffects;
    // Seconds spent waiting on the effect or clip the stage waits for now.
    float mWaited = 0.0f;
};
