#pragma once
#include "VorbisEncoder.h"
#include "engine/App/TimerManager.h"
#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "platform/clock/Clock.h"
#include "platform/clock/fake/FakeClock.h"
#include "platform/audio/fake/FakeAudioSystem.h"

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
