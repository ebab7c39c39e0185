/*
 * Drives SoundPlayer over sounds that SetUp writes to disk, names in an audio list and looks up
 * through a SoundManager, while the SoundTestBed's simulated device renders frames so that plays
 * end. The tests pin down the voice queue that GetVoices exposes. The newest play sits at the
 * front, and a fourth Play evicts the voice at the back. PlayIfFree adds no voice when three are
 * queued, and otherwise appends at the back, even when its play fails. Update drops one finished
 * or failed voice per call.
 */
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "engine/Sound/SoundPlayer.h"
#include "support/SoundTestBed.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class SoundPlayerTest : public testing::Test {
protected:
    SoundTestBed bed;
    // Created in SetUp only after the list and sound files are written, so that GetByName finds
    // every name; TearDown deletes it.
    SoundManager* manager = nullptr;
    SoundPlayer player;
    // 0.05 s, 0.1 s and 0.2 s: they end at different times.
    Sound* a = nullptr;
    Sound* b = nullptr;
    Sound* c = nullptr;
    // Plays the same file as c but is a Sound of its own, with its own buffer, so c and d can both
    // play at once.
    Sound* d = nullptr;
    // Has two buffers (Cache=2), so two plays of it can overlap, each on its own buffer index.
    Sound* twice = nullptr;

    void SetUp() override
    {
        WriteSoundFile("a.ogg", MakeTone(0.05, 1, 44100, 500, 3000), 1, 44100);
        WriteSoundFile("b.ogg", MakeTone(0.1, 1, 44100, 600, 3000), 1, 44100);
        WriteSoundFile("c.ogg", MakeTone(0.2, 1, 44100, 700, 3000), 1, 44100);
        WriteTestFile("audiolist.audio", R"(
audiolist = {
  {Name="a", File="a.ogg"}, {Name="b", File="b.ogg"}, {Name="c", File="c.ogg"},
  {Name="d", File="c.ogg"}, {Name="twice", File="b.ogg", Cache=2},
})");
        manager = new SoundManager(nullptr);
        a = manager->GetByName("a", false);
        b = manager->GetByName("b", false);
        c = manager->GetByName("c", false);
        d = manager->GetByName("d", false);
        twice = manager->GetByName("twice", false);
    }

    void TearDown() override { delete manager; }

    // Lists the voices front to back, and the front is the newest play: after playing a, b and c
    // the result is {c, b, a}.
    std::vector<Sound*> Queued() const
    {
        std::vector<Sound*> sounds;
        for (const SoundPlayer::Voice& voice : player.GetVoices())
            sounds.push_back(voice.sound);
        return sounds;
    }
};

} // namespace

TEST_F(SoundPlayerTest, AFourthVoiceStopsTheOldest)
{
    player.Play("a");
    player.Play("b");
    player.Play("c");
    EXPECT_TRUE(a->IsPlaying(0));
    player.Play("d");
    EXPECT_FALSE(a->IsPlaying(0));
    EXPECT_EQ((std::vector<Sound*>{d, c, b}), Queued());
    EXPECT_TRUE(b->IsPlaying(0));
}

TEST_F(SoundPlayerTest, ASoundWithEveryBufferBusyChangesNothing)
{
    player.Play("a");
    player.Play("a");
    EXPECT_EQ((std::vector<Sound*>{a}), Queued());
    player.Play("unknown");
    EXPECT_EQ((std::vector<Sound*>{a}), Queued());
    EXPECT_NE(bed.Log().find("File not found: unknown"), std::string::npos);
}

TEST_F(SoundPlayerTest, PlayIfFreeWaitsForRoomAndQueuesAsTheOldest)
{
    player.Play("a");
    player.Play("b");
    player.Play("c");
    player.PlayIfFree("d");
    EXPECT_FALSE(d->IsPlaying(0));
    EXPECT_EQ(3u, Queued().size());

    // a lasts 0.05 s, which is 2205 frames at 44100 Hz; the ten extra frames make sure it has
    // ended before Update runs.
    bed.audio.Render(2205 + 10); // a ends
    player.Update();
    EXPECT_EQ((std::vector<Sound*>{c, b}), Queued());
    player.PlayIfFree("d");
    EXPECT_TRUE(d->IsPlaying(0));
    EXPECT_EQ((std::vector<Sound*>{c, b, d}), Queued());
    // The next play evicts it first.
    player.Play("a");
    EXPECT_FALSE(d->IsPlaying(0));
    EXPECT_EQ((std::vector<Sound*>{a, c, b}), Queued());
}

TEST_F(SoundPlayerTest, PlayIfFreeQueuesEvenAFailedPlayForUpdateToDrop)
{
    player.Play("a");
    // a has a single buffer, so this play gets no buffer, yet PlayIfFree still queues a voice for
    // it.
    player.PlayIfFree("a"); // its one buffer is busy
    ASSERT_EQ(2u, player.GetVoices().size());
    // An index of -1 marks the voice whose play found no free buffer, and the next Update removes
    // it.
    EXPECT_EQ(player.GetVoices().back().index, -1);
    player.Update();
    EXPECT_EQ((std::vector<Sound*>{a}), Queued());
}

TEST_F(SoundPlayerTest, FinishedVoicesLeaveOnePerUpdate)
{
    player.Play("c");
    player.Play("a");
    player.Play("b");
    // a ends after 2205 frames and b after 4410, while c, at 8820 frames, still plays; the queue
    // is {b, a, c}, so the first Update removes b and the second removes a.
    bed.audio.Render(4410 + 10); // a and b have ended in the same frame
    player.Update();
    EXPECT_EQ((std::vector<Sound*>{a, c}), Queued());
    player.Update();
    EXPECT_EQ((std::vector<Sound*>{c}), Queued());
    player.Update();
    EXPECT_EQ((std::vector<Sound*>{c}), Queued());
}

TEST_F(SoundPlayerTest, AnEvictionStopsOnlyItsOwnBuffer)
{
    player.Play("twice");
    player.Play("twice");
    ASSERT_EQ(2u, player.GetVoices().size());
    // The newest voice, at the front, holds buffer 1, which the second play took.
    EXPECT_EQ(player.GetVoices()[0].index, 1);
    EXPECT_EQ(player.GetVoices()[1].index, 0);
    // With b this makes four voices, so the oldest, twice on buffer 0, is stopped, while its other
    // play on buffer 1 goes on.
    player.Play("a");
    player.Play("b");
    EXPECT_FALSE(twice->IsPlaying(0));
    EXPECT_TRUE(twice->IsPlaying(1));
}
