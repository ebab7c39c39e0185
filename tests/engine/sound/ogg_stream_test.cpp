/*
 * Exercises the Ogg Vorbis decoder stream against files the test helpers encode and write. It
 * covers format and length reporting, whole reads with and without a byte limit, chunked reads
 * that pad with silence or loop, rewinding, the in-memory source callbacks, and the first-page
 * check that tells a Vorbis file. Each test writes its input under a fixed name, opens a fresh
 * OggStream on it and compares the output with DecodeSoundFile or the helper's own samples.
 * Streams kept open on disk are started with OpenFile and then OpenData before they are read.
 */
#include "engine/Sound/OggStream.h"
#include "engine/Sound/SoundStream.h"
#include "support/Reports.h"
#include "support/SoundTestBed.h"
#include "support/TestFiles.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Each test gets its own SoundTestBed, whose Log() the missing-file test searches for the expected
// line.
class OggStreamTest : public testing::Test {
protected:
    SoundTestBed bed;
};

// Compares the two format structs byte for byte with memcmp, so a mismatch in any field, including
// extraSize, fails the comparison.
bool SameFormat(const platform::AudioFormat& a, const platform::AudioFormat& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Builds the 16-bit format the stream should report. Callers pass bytesPerSec as rate × channels ×
// 2 and align as channels × 2; for example, stereo at 44100 gives 176400 and 4.
platform::AudioFormat Format(uint16_t channels, uint32_t rate, uint32_t bytesPerSec, uint16_t align)
{
    platform::AudioFormat format;
    format.formatTag = 1;
    format.channels = channels;
    format.samplesPerSec = rate;
    format.avgBytesPerSec = bytesPerSec;
    format.blockAlign = align;
    format.bitsPerSample = 16;
    format.extraSize = 0;
    return format;
}

} // namespace

TEST_F(OggStreamTest, TheFormatAndLengthAreTheFilesOwn)
{
    struct Case {
        int channels, rate;
        platform::AudioFormat expected;
    };
    const Case cases[] = {
        {1, 22050, Format(1, 22050, 44100, 2)},
        {2, 44100, Format(2, 44100, 176400, 4)},
    };
    for (const Case& c : cases) {
        // A 0.5 s tone holds rate / 2 frames of channels × 2 bytes. Mono at 22050 gives 11025 × 2
        // = 22050 bytes, and stereo at 44100 gives 22050 × 4 = 88200 bytes.
        WriteSoundFile("tone.ogg", MakeTone(0.5, c.channels, c.rate, 440, 8000), c.channels, c.rate);
        OggStream stream;
        ASSERT_TRUE(stream.Open("tone.ogg"));
        EXPECT_TRUE(SameFormat(stream.GetFormat(), c.expected)) << c.channels;
        // Vorbis keeps the exact sample count.
        EXPECT_EQ(stream.GetTotalBytes(), c.rate / 2 * c.channels * 2) << c.channels;
    }
}

TEST_F(OggStreamTest, ReadingAllGivesWhatTheDataHoldsNotWhatTheFileClaims)
{
    // claims.ogg declares a length of kCraftedClaim frames of four bytes, which differs from what
    // its audio holds. honest.ogg carries the same samples with a true length, and the returned
    // samples are those samples.
    std::vector<int16_t> whole = WriteClaimingSoundFile("honest.ogg", "claims.ogg");
    // Views the reference samples as bytes, the unit that ReadAll fills.
    const std::vector<uint8_t> expected(reinterpret_cast<const uint8_t*>(whole.data()),
                                        reinterpret_cast<const uint8_t*>(whole.data() + whole.size()));

    OggStream stream;
    ASSERT_TRUE(stream.Open("claims.ogg"));
    EXPECT_EQ(stream.GetTotalBytes(), kCraftedClaim * 4); // until the data ends
    std::vector<uint8_t> pcm;
    // The second argument is a byte limit; 0x10000000 is far above either file's size, so it cuts
    // neither read.
    ASSERT_TRUE(stream.ReadAll(pcm, 0x10000000));
    // The honest samples, then at most the rest of the last block.
    ASSERT_GE(pcm.size(), expected.size());
    // Decoding runs in blocks, so up to 2048 extra frames of four bytes may follow the honest
    // samples.
    EXPECT_LE(pcm.size(), expected.size() + 2048 * 4);
    EXPECT_EQ(std::vector<uint8_t>(pcm.begin(), pcm.begin() + std::ptrdiff_t(expected.size())), expected);
    // After ReadAll, the reported length follows the bytes actually decoded rather than the
    // header's claim.
    EXPECT_EQ(stream.GetTotalBytes(), int(pcm.size()));
    // The claim never sized a block.
    EXPECT_LT(pcm.capacity(), size_t(4) << 20);

    // An honest file is read in one block of its size; a limit cuts the read.
    OggStream plain;
    ASSERT_TRUE(plain.Open("honest.ogg"));
    std::vector<uint8_t> exact;
    ASSERT_TRUE(plain.ReadAll(exact, 0x10000000));
    EXPECT_EQ(exact, expected);
    // Capacity equal to size shows the buffer was sized once from the true length instead of being
    // grown.
    EXPECT_EQ(exact.capacity(), exact.size());
    plain.Rewind();
    // After Rewind, a limit of 1000 bytes returns exactly the first 1000 bytes of the data.
    ASSERT_TRUE(plain.ReadAll(pcm, 1000));
    EXPECT_EQ(pcm, std::vector<uint8_t>(expected.begin(), expected.begin() + 1000));
}

TEST_F(OggStreamTest, ReadingPastTheEndPadsWithSilenceOrLoopsToTheStart)
{
    WriteSoundFile("tone.ogg", MakeTone(0.1, 2, 44100, 440, 8000), 2, 44100);
    std::vector<int16_t> whole = DecodeSoundFile("tone.ogg");
    ASSERT_EQ(whole.size(), 4410u * 2);
    // 4410 stereo frames of two 16-bit samples: 8820 samples, or 17640 bytes.
    const int totalBytes = int(whole.size() * 2);

    // 60 bytes remain; a read of 100 gets them and 40 bytes of silence.
    OggStream stream;
    ASSERT_TRUE(stream.Open("tone.ogg"));
    // Skips all but the last 60 bytes, which are the last 30 samples.
    std::vector<int16_t> skip(size_t(totalBytes - 60) / 2);
    ASSERT_EQ(stream.Read(skip.data(), totalBytes - 60, false), totalBytes - 60);
    // Filled with 7 so the test can see that the 20 samples past the end are written as zeros.
    std::vector<int16_t> tail(50, 7);
    // Without looping, the return value counts only real data: 60 of the 100 bytes asked for.
    EXPECT_EQ(stream.Read(tail.data(), 100, false), 60);
    EXPECT_EQ(std::vector<int16_t>(whole.end() - 30, whole.end()),
              std::vector<int16_t>(tail.begin(), tail.begin() + 30));
    EXPECT_EQ(std::vector<int16_t>(20, 0), std::vector<int16_t>(tail.begin() + 30, tail.end()));

    // Looping: the same read goes on with the first samples.
    stream.Rewind();
    stream.Read(skip.data(), totalBytes - 60, false);
    // With looping, all 100 bytes count: 30 samples from the end, then 20 from the start.
    EXPECT_EQ(stream.Read(tail.data(), 100, true), 100);
    EXPECT_EQ(std::vector<int16_t>(whole.end() - 30, whole.end()),
              std::vector<int16_t>(tail.begin(), tail.begin() + 30));
    EXPECT_EQ(std::vector<int16_t>(whole.begin(), whole.begin() + 20),
              std::vector<int16_t>(tail.begin() + 30, tail.end()));
}

TEST_F(OggStreamTest, ALoopingReadLongerThanTheFileRepeatsIt)
{
    WriteSoundFile("short.ogg", MakeTone(0.01, 1, 44100, 440, 8000), 1, 44100);
    std::vector<int16_t> whole = DecodeSoundFile("short.ogg");
    ASSERT_EQ(whole.size(), 441u);
    OggStream stream;
    ASSERT_TRUE(stream.Open("short.ogg"));
    // 441 × 3 + 5 = 1328 samples: three whole passes plus five samples into a fourth, each checked
    // at index i % 441.
    std::vector<int16_t> out(441 * 3 + 5);
    EXPECT_EQ(stream.Read(out.data(), int(out.size() * 2), true), int(out.size() * 2));
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], whole[i % whole.size()]) << i;
}

TEST_F(OggStreamTest, RewindStartsTheSameDataAgain)
{
    WriteSoundFile("tone.ogg", MakeTone(0.2, 2, 44100, 300, 9000), 2, 44100);
    OggStream stream;
    ASSERT_TRUE(stream.Open("tone.ogg"));
    std::vector<int16_t> first(2000), again(2000);
    stream.Read(first.data(), 4000, false);
    stream.Read(again.data(), 4000, false);
    // The second read goes on from where the first stopped, so it differs; after Rewind, the same
    // first 4000 bytes come back.
    EXPECT_NE(first, again);
    stream.Rewind();
    stream.Read(again.data(), 4000, false);
    EXPECT_EQ(first, again);
}

TEST_F(OggStreamTest, AStreamWithoutSamplesIsSilenceEvenWhenLooping)
{
    WriteSoundFile("empty.ogg", {}, 2, 44100);
    OggStream stream;
    ASSERT_TRUE(stream.Open("empty.ogg"));
    EXPECT_EQ(stream.GetTotalBytes(), 0);
    std::vector<int16_t> out(64, 5);
    // Looping over an empty stream returns 0 instead of cycling, and the whole buffer is zeroed.
    EXPECT_EQ(stream.Read(out.data(), 128, true), 0);
    EXPECT_EQ(std::vector<int16_t>(64, 0), out);
}

TEST_F(OggStreamTest, AMissingFileIsLogged)
{
    OggStream stream;
    EXPECT_FALSE(stream.Open("Music/Missing.ogg"));
    EXPECT_NE(bed.Log().find("File not load: Music/Missing.ogg"), std::string::npos);
}

TEST_F(OggStreamTest, DataThatIsNotVorbisFailsAndLeavesTheFormat)
{
    std::string vorbis = EncodeOggVorbis(MakeTone(0.2, 2, 44100, 440, 8000), 2, 44100);
    // Three inputs: text starting with another format's header, a real Vorbis file cut after 40
    // bytes, and bytes of 0xff as long as the real file.
    const std::string cases[] = {
        "RIFF....WAVEfmt this is not an ogg file at all", vorbis.substr(0, 40), // cut inside the first page
        std::string(vorbis.size(), '\xff'),                                     // noise
    };
    for (const std::string& bytes : cases) {
        WriteTestFile("bad.ogg", bytes);
        OggStream stream;
        EXPECT_FALSE(stream.Open("bad.ogg"));
        // A failed Open leaves GetFormat equal to a default-constructed format.
        EXPECT_TRUE(SameFormat(stream.GetFormat(), platform::AudioFormat()));
        std::vector<int16_t> out(8, 3);
        EXPECT_EQ(stream.Read(out.data(), 16, true), 0); // closed: silence
        EXPECT_EQ(std::vector<int16_t>(8, 0), out);
    }
}

TEST_F(OggStreamTest, DamageInsideTheDataEndsTheReadEarlyWithoutHarm)
{
    // Four seconds of stereo make the file long enough that the stretch at three quarters of it
    // lies well behind the headers, so Open still succeeds.
    std::string vorbis = EncodeOggVorbis(MakeTone(4.0, 2, 44100, 440, 8000), 2, 44100);
    // Overwrite a stretch of audio pages behind the headers.
    for (size_t i = vorbis.size() * 3 / 4; i < vorbis.size() * 3 / 4 + 400; ++i)
        vorbis[i] = char(i * 37);
    WriteTestFile("damaged.ogg", vorbis);
    OggStream stream;
    ASSERT_TRUE(stream.Open("damaged.ogg"));
    std::vector<int16_t> out(size_t(stream.GetTotalBytes()) / 2 + 1000);
    int got = stream.Read(out.data(), int(out.size() * 2), false);
    // The plain read stops at the damage with only part of the data, while the looping read fills
    // the whole request by going back to the start.
    EXPECT_GT(got, 0);
    EXPECT_LT(got, stream.GetTotalBytes());
    EXPECT_EQ(stream.Read(out.data(), int(out.size() * 2), true), int(out.size() * 2));
}

TEST_F(OggStreamTest, AFileKeptOpenDecodesAsTheFileReadWholeAndACutFileEndsEarly)
{
    WriteSoundFile("tone.ogg", MakeTone(20.0, 2, 44100, 330, 8000), 2, 44100);
    std::vector<int16_t> whole = DecodeSoundFile("tone.ogg");
    const int totalBytes = int(whole.size() * 2);

    OggStream stream;
    // OpenFile keeps the file open and OpenData starts the decoder on it, so later reads come from
    // the file on disk.
    ASSERT_TRUE(stream.OpenFile("tone.ogg"));
    ASSERT_TRUE(stream.OpenData());
    EXPECT_EQ(stream.GetTotalBytes(), totalBytes);
    std::vector<int16_t> out(whole.size());
    EXPECT_EQ(stream.Read(out.data(), totalBytes, false), totalBytes);
    EXPECT_EQ(out, whole);
    // Rewinding seeks in the open file.
    stream.Rewind();
    std::vector<int16_t> start(4000);
    stream.Read(start.data(), 8000, false);
    EXPECT_EQ(start, std::vector<int16_t>(whole.begin(), whole.begin() + 4000));

    // The file loses its second half while it plays: the data ends about
    // where the file now does, and reading on gives silence without harm.
    OggStream cut;
    ASSERT_TRUE(cut.OpenFile("tone.ogg"));
    ASSERT_TRUE(cut.OpenData());
    cut.Read(start.data(), 8000, false);
    // Halves the file on disk after the first 8000 bytes were read, while the stream still holds
    // it open.
    ASSERT_EQ(truncate("tone.ogg", off_t(std::filesystem::file_size("tone.ogg") / 2)), 0);
    int got = cut.Read(out.data(), totalBytes, false);
    EXPECT_GT(got, 0);
    // Getting less than three quarters of the total shows the read ended near the new end of the
    // file, not at the old one.
    EXPECT_LT(got, totalBytes * 3 / 4);
    // The data matches the reference from sample 4000 on, where the first 8000-byte read stopped.
    EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + got / 2),
              std::vector<int16_t>(whole.begin() + 4000, whole.begin() + 4000 + got / 2));
    EXPECT_LE(cut.Read(out.data(), totalBytes, true), totalBytes);
}

TEST(OggMemoryCallbacks, BehaveLikeTheCLibraryStreams)
{
    const uint8_t data[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The aggregate sets the data pointer, the size and the current position, so the source starts
    // at byte 0 of ten.
    OggMemSource source{data, sizeof data, 0};
    uint8_t out[16] = {};

    // Seeks return 0 on success and -1 on failure, like fseek. A failed seek keeps the position,
    // which is still 10 after the refused seek to 11.
    EXPECT_EQ(OggMemSeek(&source, 0, SEEK_END), 0);
    EXPECT_EQ(OggMemTell(&source), 10);
    EXPECT_EQ(OggMemSeek(&source, 11, SEEK_SET), -1);
    EXPECT_EQ(OggMemTell(&source), 10);
    EXPECT_EQ(OggMemSeek(&source, -11, SEEK_CUR), -1);
    EXPECT_EQ(OggMemSeek(&source, -10, SEEK_CUR), 0);
    EXPECT_EQ(OggMemTell(&source), 0);
    // 7 is none of SEEK_SET, SEEK_CUR or SEEK_END, so the seek is refused; an offset of INT64_MAX
    // from the end would overflow and is refused too.
    EXPECT_EQ(OggMemSeek(&source, 1, 7), -1);
    EXPECT_EQ(OggMemSeek(&source, INT64_MAX, SEEK_END), -1);
    // -3 from the end of ten bytes lands on byte 7.
    EXPECT_EQ(OggMemSeek(&source, -3, SEEK_END), 0);
    EXPECT_EQ(OggMemTell(&source), 7);

    // Three-byte items with three bytes left: one item, then none.
    EXPECT_EQ(OggMemRead(out, 3, 4, &source), 1u);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[2], 9);
    EXPECT_EQ(OggMemRead(out, 3, 4, &source), 0u);
    OggMemSeek(&source, 3, SEEK_SET);
    EXPECT_EQ(OggMemRead(out, 3, 5, &source), 2u); // 7 bytes left: two whole items
    // Only whole items are consumed: two 3-byte items move the position from 3 to 9, leaving one
    // byte unread.
    EXPECT_EQ(OggMemTell(&source), 9);
    EXPECT_EQ(OggMemRead(out, 0, 5, &source), 0u); // no item size: nothing, no division
    EXPECT_EQ(OggMemTell(&source), 9);

    // A null buffer or source gives 0 items from read and -1 from seek, tell and close.
    EXPECT_EQ(OggMemRead(nullptr, 1, 1, &source), 0u);
    EXPECT_EQ(OggMemRead(out, 1, 1, nullptr), 0u);
    EXPECT_EQ(OggMemSeek(nullptr, 0, SEEK_SET), -1);
    EXPECT_EQ(OggMemTell(nullptr), -1);
    EXPECT_EQ(OggMemClose(nullptr), -1);
    EXPECT_EQ(OggMemClose(&source), 0);
}

TEST(SoundStreamTest, TheNullStreamDeliversNothingAndCreateGivesAnOggDecoder)
{
    // The base SoundStream accepts any name and delivers no data.
    SoundStream null;
    EXPECT_TRUE(null.Open("anything"));
    char out[4] = {1, 2, 3, 4};
    EXPECT_EQ(null.Read(out, 4, true), 0);
    // Unlike OggStream, its looping read leaves the buffer untouched, so out[0] keeps its 1.
    EXPECT_EQ(out[0], 1);
    // Create returns an OggStream even for a .wav name.
    EXPECT_NE(dynamic_cast<OggStream*>(SoundStream::Create("x.wav").get()), nullptr);
}

TEST_F(OggStreamTest, TheFirstPageTellsAVorbisFileWithoutOpeningTheDecoder)
{
    WriteSoundFile("tone.ogg", MakeTone(0.2, 2, 44100, 440, 8000), 2, 44100);
    const std::string good = ReadTestFile("tone.ogg");
    // The identification packet follows the page header and its segment table.
    const size_t packet = 27 + static_cast<unsigned char>(good[26]);
    auto with = [&](size_t at, char value) {
        std::string changed = good;
        changed[at] = value;
        return changed;
    };
    struct Case {
        const char* what;
        std::string bytes;
        bool vorbis;
    };
    // The changed offsets follow the Vorbis identification packet: byte 1 starts the codec name,
    // byte 7 the version, byte 11 the channel count, and bytes 12 to 15 the rate. Byte 5 of the
    // page header holds its flags. The packet is 30 bytes long, so packet + 30 keeps it whole and
    // packet + 10 cuts it.
    const Case cases[] = {
        {"a whole file", good, true},
        {"its first page alone", good.substr(0, packet + 30), true},
        {"one byte", "O", false},
        {"text", "not an Ogg Vorbis file", false},
        {"cut inside the page header", good.substr(0, 20), false},
        {"cut inside the identification", good.substr(0, packet + 10), false},
        {"another capture pattern", with(0, 'X'), false},
        {"a page that does not begin a stream", with(5, 0), false},
        {"another codec's packet", with(packet + 1, 'V'), false},
        {"a later version", with(packet + 7, 1), false},
        {"no channels", with(packet + 11, 0), false},
        {"no rate", with(packet + 12, 0).replace(packet + 13, 3, std::string(3, '\0')), false},
    };
    for (const Case& c : cases) {
        WriteTestFile("look.ogg", c.bytes);
        OggStream whole, opened;
        // ReadFile takes the whole file, while OpenFile keeps it open; LooksLikeVorbis must give
        // the same answer in both cases without opening the decoder.
        ASSERT_TRUE(whole.ReadFile("look.ogg")) << c.what;
        EXPECT_EQ(whole.LooksLikeVorbis(), c.vorbis) << c.what;
        // A file kept open for streaming is looked at the same way.
        ASSERT_TRUE(opened.OpenFile("look.ogg")) << c.what;
        EXPECT_EQ(opened.LooksLikeVorbis(), c.vorbis) << c.what;
    }
}
