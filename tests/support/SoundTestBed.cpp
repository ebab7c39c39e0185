/*
 * Sets up the sound tests' fake audio and clock and moves the frame timer by hand. It also writes,
 * decodes and forges Ogg Vorbis test files.
 */
#include "SoundTestBed.h"

#include "TestFiles.h"
#include "engine/Sound/OggStream.h"

#include <cmath>

SoundTestBed::SoundTestBed()
{
    platform::SetAudioSystem(&audio);
    platform::SetClock(&clock);
    // The timer starts after the fake clock is installed, so it counts from the clock's ticks.
    timer.Start();
}

SoundTestBed::~SoundTestBed()
{
    platform::SetAudioSystem(nullptr);
    platform::SetClock(nullptr);
}

void SoundTestBed::Frame(double seconds)
{
    // Seconds become rounded clock ticks: 0.016 s at 1,000,000 ticks per second advances 16,000.
    clock.Advance(std::llround(seconds * static_cast<double>(clock.Frequency())));
    timer.Update();
}

std::string SoundTestBed::Log() const { return ReadTestFile("log.log"); }

void WriteSoundFile(const std::string& path, const std::vector<int16_t>& samples, int channels, int rate)
{
    WriteTestFile(path, EncodeOggVorbis(samples, channels, rate));
}

std::vector<int16_t> DecodeSoundFile(const std::string& path)
{
    OggStream stream;
    // A file that cannot be opened decodes to no samples.
    if (!stream.Open(path))
        return {};
    // The total is in bytes, and each 16-bit sample takes two of them.
    std::vector<int16_t> samples(static_cast<size_t>(stream.GetTotalBytes()) / 2);
    stream.Read(samples.data(), stream.GetTotalBytes(), false);
    return samples;
}

std::vector<int16_t> WriteClaimingSoundFile(const std::string& honestPath, const std::string& claimsPath)
{
    std::string honest = EncodeOggVorbis(MakeTone(3.0, 2, 44100, 880, 12000), 2, 44100);
    WriteTestFile(honestPath, honest);
    // The forged copy is the honest bytes with only the last granule replaced.
    WriteTestFile(claimsPath, WithLastGranule(honest, kCraftedClaim));
    return DecodeSoundFile(honestPath);
}
