/*
 * Turns per-channel float samples into an Ogg Vorbis byte string and writes that string to disk.
 * EncodeOggVorbis sets up the libvorbis encoder and an Ogg stream and flushes the three header
 * packets onto pages first. It then feeds audio in chunks of 4096 frames, turning finished blocks
 * into packets and packets into pages after each chunk, and once more after signalling the end of
 * the stream. WriteOggVorbis copies a Buffer's channels, encodes them at kRate and writes the
 * bytes to a temporary file that is renamed over the target.
 */
#include "tools/soundgen/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace soundgen {

namespace {

void AppendPage(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

} // namespace

std::string EncodeOggVorbis(const std::vector<std::vector<float>>& channels, int rate, uint32_t serial, float quality)
{
    if (channels.empty())
        return {};
    const int count = static_cast<int>(channels.size());
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, count, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // Only the low 31 bits of the serial are used, so 0x80000001 and 0x00000001 give the same
    // stream serial.
    ogg_stream_init(&stream, static_cast<int>(serial & 0x7fffffff));

    std::string out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing instead of paging out forces the header packets onto pages now, so the first audio
    // packet starts on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0)
        AppendPage(out, page);

    // Pulls every finished block through analysis and bitrate management, and appends any page the
    // stream completes; it runs after each write so pages leave the encoder as they fill.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    AppendPage(out, page);
            }
        }
    };
    // The length is taken from channel 0 only, so every channel must be at least that long. For
    // example, 6000 frames are fed as 4096 and then 1904.
    const size_t frames = channels[0].size();
    const size_t chunk = 4096;
    for (size_t done = 0; done < frames; done += chunk) {
        size_t n = std::min(chunk, frames - done);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (int c = 0; c < count; ++c)
            for (size_t i = 0; i < n; ++i)
                buffer[c][i] = std::clamp(channels[c][done + i], -1.0f, 1.0f);
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    // Writing zero frames marks the end, so the last drain gets the final blocks, and the closing
    // flush emits the last page.
    vorbis_analysis_wrote(&dsp, 0); // the end of the stream
    drain();
    while (ogg_stream_flush(&stream, &page) != 0)
        AppendPage(out, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

bool WriteOggVorbis(const Buffer& buffer, const std::string& path, uint32_t serial, float quality, std::string& error)
{
    std::vector<std::vector<float>> channels;
    for (int c = 0; c < buffer.Channels(); ++c)
        channels.push_back(buffer.Channel(c));
    std::string bytes = EncodeOggVorbis(channels, kRate, serial, quality);
    if (bytes.empty()) {
        error = "the Vorbis encoder refused its settings";
        return false;
    }
    // The file is written under a temporary name first, so a failed write never leaves a
    // half-written file at path.
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A failed open or write sets the stream's fail state, which flush then reports; the
        // partial temporary file is removed.
        if (!out.flush()) {
            out.close();
            std::remove(temp.c_str());
            error = "cannot write " + temp;
            return false;
        }
    }
    // The rename only happens after the whole file has been written.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        error = "cannot replace " + path;
        return false;
    }
    return true;
}

} // namespace soundgen
