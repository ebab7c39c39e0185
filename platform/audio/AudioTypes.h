#pragma once
#include <cstdint>

namespace platform {

// The PCM layout of a sound buffer: tag 1 is PCM; average bytes per second
// and block alignment follow from the channels and the sample size.
struct AudioFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

inline constexpr uint16_t kFormatPcm = 1;

// 16-bit PCM of `channels` channels at `rate` frames per second.
inline AudioFormat Pcm16Format(uint16_t channels, uint32_t rate)
{
    AudioFormat format;
    format.formatTag = kFormatPcm;
    format.channels = channels;
    format.samplesPerSec = rate;
    format.blockAlign = static_cast<uint16_t>(channels * 2);
    format.avgBytesPerSec = format.blockAlign * rate;
    format.bitsPerSample = 16;
    format.extraSize = 0;
    return format;
}

// Buffer capabilities. The control flags only say what the owner will
// change; the mixer honours volume, pan and frequency on every buffer.
enum AudioBufferFlags : uint32_t {
    kBufferPrimary = 0x1,
    kBufferStatic = 0x2,
    kBufferCtrlFrequency = 0x20,
    kBufferCtrlPan = 0x40,
    kBufferCtrlVolume = 0x80,
    kBufferGetCurrentPosition2 = 0x10000,
};

struct AudioBufferDesc {
    uint32_t flags = 0;
    uint32_t bytes = 0;                  // 0 for the primary buffer
    const AudioFormat* format = nullptr; // null for the primary buffer
};

// Bits of AudioBuffer::GetStatus.
enum AudioBufferStatus : uint32_t {
    kStatusPlaying = 0x1,
    kStatusBufferLost = 0x2,
    kStatusLooping = 0x4,
};

// AudioBuffer::Play flags.
inline constexpr uint32_t kPlayLooping = 0x1;

// The cooperative level the engine asks for: it may set the output format.
inline constexpr int kCooperativePriority = 2;

// Limits of the buffer controls. Volume and pan are in hundredths of a
// decibel; a volume of kVolumeMin is silence.
inline constexpr int32_t kVolumeMin = -10000;
inline constexpr int32_t kVolumeMax = 0;
inline constexpr int32_t kPanLeft = -10000;
inline constexpr int32_t kPanRight = 10000;
inline constexpr uint32_t kFrequencyOriginal = 0;
inline constexpr uint32_t kFrequencyMin = 100;
inline constexpr uint32_t kFrequencyMax = 200000;
// Buffer sizes in bytes.
inline constexpr uint32_t kBufferMinBytes = 4;
inline constexpr uint32_t kBufferMaxBytes = 0x0FFFFFFF;

// Why the device refused a buffer.
enum AudioResult {
    kAudioOk = 0,
    kAudioBadFormat,    // not 16-bit PCM of one or two channels at a usable rate
    kAudioInvalidParam, // a size or flag the buffer cannot have
    kAudioOutOfMemory,  // the memory for it was refused
    kAudioFailed,       // refused for another reason
};

// What the mixer sends to the output: 44100 frames of 16-bit stereo per second.
inline constexpr int kOutputRate = 44100;
inline constexpr int kOutputChannels = 2;

} // namespace platform
