#pragma once
#include "VorbisEncoder.h"
#include "engine/App/TimerManager.h"
#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "platform/audio/fake/FakeAudioSystem.h"
#include "platform/clock/Clock.h"
#include "platform/clock/fake/FakeClock.h"

#include <cstdint>
#include <string>
#include <vector>

// The sound code's surroundings for a test: the in-memory audio device, a
// log written to "log.log", the file system on the test's folder, and a
// frame timer on a hand-set clock.
struct SoundTestBed {
    platform::FakeAudioSystem audio;
    platform::FakeClock clock{1000000};
    LogManager log{kLogFile};
    FileSysManager files;
    TimerManager timer;

    SoundTestBed();
    ~SoundTestBed();
    SoundTestBed(const SoundTestBed&) = delete;
    SoundTestBed& operator=(const SoundTestBed&) = delete;

    // One frame of that many seconds: the frame time that fades read.
    void Frame(double seconds);
    // Everything logged so far.
    std::string Log() const;
};

// Writes the samples as an Ogg Vorbis file under the test's folder.
void WriteSoundFile(const std::string& path, const std::vector<int16_t>& samples, int channels, int rate);
// The whole file as the decoder delivers it.
std::vector<int16_t> DecodeSoundFile(const std::string& path);

// The length the last page of a crafted file claims: 67,108,863 stereo
// samples, 25 minutes, a buffer of 256 MB.
constexpr int64_t kCraftedClaim = 67108863;
// Writes three seconds of a stereo tone twice: honestly, and with a last page
// that claims kCraftedClaim samples (12 KB, two pages of audio, so that the
// claim is not taken from the first page). The honest file's samples.
std::vector<int16_t> WriteClaimingSoundFile(const std::string& honestPath, const std::string& claimsPath);
