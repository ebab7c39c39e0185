#include "tools/soundgen/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace soundgen {

namespace {

struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool dspReady = false;

    Encoder()
    {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder()
    {
        if (dspReady) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

bool WritePage(FILE* f, const ogg_page& page)
{
    return fwrite(page.header, 1, page.header_len, f) == size_t(page.header_len)
        && fwrite(page.body, 1, page.body_len, f) == size_t(page.body_len);
}

} // namespace

bool WriteOggVorbis(const Buffer& buffer, const std::string& path, uint32_t serial, float quality, std::string& error)
{
    Encoder enc;
    int channels = buffer.Channels();
    if (vorbis_encode_init_vbr(&enc.info, channels, kRate, quality) != 0) {
        error = "the Vorbis encoder refused its settings";
        return false;
    }
    vorbis_comment_add_tag(&enc.comment, "ENCODER", "Orvanthe soundgen");
    vorbis_analysis_init(&enc.dsp, &enc.info);
    vorbis_block_init(&enc.dsp, &enc.block);
    ogg_stream_init(&enc.stream, static_cast<int>(serial & 0x7fffffff));
    enc.dspReady = true;

    std::string temp = path + ".tmp";
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(temp.c_str(), "wb"), std::fclose);
    if (!file) {
        error = "cannot write " + temp;
        return false;
    }
    bool ok = true;

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&enc.stream, &header);
    ogg_stream_packetin(&enc.stream, &headerComment);
    ogg_stream_packetin(&enc.stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&enc.stream, &page) != 0)
        ok = ok && WritePage(file.get(), page);

    const size_t chunk = 4096;
    size_t frames = buffer.Frames();
    bool eos = false;
    for (size_t pos = 0; !eos;) {
        size_t n = std::min(chunk, frames - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&enc.dsp, 0); // end of the stream
        } else {
            float** in = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(n));
            for (int c = 0; c < channels; ++c) {
                const float* src = buffer.Channel(c).data() + pos;
                for (size_t i = 0; i < n; ++i)
                    in[c][i] = std::clamp(src[i], -1.0f, 1.0f);
            }
            vorbis_analysis_wrote(&enc.dsp, static_cast<int>(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
            vorbis_analysis(&enc.block, nullptr);
            vorbis_bitrate_addblock(&enc.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&enc.dsp, &packet)) {
                ogg_stream_packetin(&enc.stream, &packet);
                while (ogg_stream_pageout(&enc.stream, &page) != 0) {
                    ok = ok && WritePage(file.get(), page);
                    if (ogg_page_eos(&page))
                        eos = true;
                }
            }
        }
        if (n == 0 && !eos) {
            // Flush whatever the last packets left.
            while (ogg_stream_flush(&enc.stream, &page) != 0)
                ok = ok && WritePage(file.get(), page);
            eos = true;
        }
    }
    if (std::fclose(file.release()) != 0)
        ok = false;
    if (!ok) {
        std::remove(temp.c_str());
        error = "cannot write " + temp;
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        error = "cannot replace " + path;
        return false;
    }
    return true;
}

} // namespace soundgen
