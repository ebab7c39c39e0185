/*
 * Builds Ogg Vorbis test sounds. Interleaved 16-bit PCM is split into one float stream per channel
 * for the media tools' encoder, and tones are computed sample by sample. WithLastGranule walks the
 * Ogg pages, rewrites the last page's granule position and recomputes that page's checksum in
 * place.
 */
#include "VorbisEncoder.h"

#include "tools/soundgen/OggWriter.h"

#include <cmath>
#include <numbers>
#include <ogg/ogg.h>

std::string EncodeOggVorbis(const std::vector<int16_t>& samples, int channels, int rate, float quality)
{
    // The media tools' encoder; the serial is any fixed number.
    std::vector<std::vector<float>> split(static_cast<size_t>(channels));
    // Sample i goes to channel i % channels, so in stereo the even indices form the left stream;
    // dividing by 32768 maps -32768..32767 onto -1 to just under 1.
    for (size_t i = 0; i < samples.size(); ++i)
        split[i % static_cast<size_t>(channels)].push_back(samples[i] / 32768.0f);
    return soundgen::EncodeOggVorbis(split, rate, 12345, quality);
}

std::vector<int16_t> MakeTone(double seconds, int channels, int rate, double hertz, double amplitude)
{
    // Truncates: 0.05 s at 44100 Hz gives 2205 frames.
    const auto frames = static_cast<size_t>(seconds * rate);
    std::vector<int16_t> samples;
    samples.reserve(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i) {
        double value = amplitude * std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(i) / rate);
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<int16_t>(std::lround(value)));
    }
    return samples;
}

std::string WithLastGranule(std::string ogg, int64_t granule)
{
    // Walk the pages by their headers: 27 bytes, then one lacing value per
    // segment, then the body.
    size_t last = std::string::npos;
    size_t lastBody = 0;
    for (size_t at = 0; at + 27 <= ogg.size() && ogg.compare(at, 4, "OggS") == 0;) {
        const auto segments = static_cast<unsigned char>(ogg[at + 26]);
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i)
            body += static_cast<unsigned char>(ogg[at + 27 + i]);
        last = at;
        lastBody = body;
        at += 27 + segments + body;
    }
    if (last == std::string::npos)
        return ogg;
    // The granule position is header bytes 6..13, written least significant byte first.
    for (int i = 0; i < 8; ++i)
        ogg[last + 6 + static_cast<size_t>(i)] = static_cast<char>((static_cast<uint64_t>(granule) >> (8 * i)) & 0xFF);
    auto* bytes = reinterpret_cast<unsigned char*>(ogg.data()) + last;
    ogg_page page;
    page.header = bytes;
    page.header_len = 27 + bytes[26];
    page.body = bytes + page.header_len;
    page.body_len = static_cast<long>(lastBody);
    // The page fields point into the string itself, so the recomputed CRC lands in the returned
    // file.
    ogg_page_checksum_set(&page);
    return ogg;
}
