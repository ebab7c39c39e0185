/*
 * Decodes Ogg Vorbis into 16-bit PCM through the vorbisfile library, which reads through four
 * callbacks over an OggMemSource. That source is either a block of file bytes in memory or an open
 * FileReader. Opening takes two steps: ReadFile or OpenFile gets the storage through the file
 * system, then OpenData points the source at it, opens the decoder and checks the length the file
 * claims. Decode counts mReadBytes against mTotalBytes and cuts the total down when the data ends
 * early; Read, ReadAll and Rewind all work through it.
 */
#include "engine/Sound/OggStream.h"

#include "engine/File/FileSysManager.h"
#include "engine/Log/FileReport.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

size_t OggMemRead(void* destination, size_t itemSize, size_t itemCount, void* source)
{
    auto* memory = static_cast<OggMemSource*>(source);
    // A null destination or source, or an item size of 0, reads nothing; the size check also keeps
    // the divisions below from dividing by zero.
    if (!destination || !memory || itemSize == 0)
        return 0;
    // Seek keeps position at or below size, so this subtraction cannot wrap.
    size_t remaining = memory->size - memory->position;
    // Only whole items are read: with 10 bytes left, itemSize 4 and itemCount 5, this gives 2
    // items (8 bytes).
    size_t items = remaining / itemSize < itemCount ? remaining / itemSize : itemCount;
    if (memory->file) {
        size_t got = memory->file->ReadAt(memory->position, destination, items * itemSize);
        // A short read from the file counts only the whole items that arrived, so the position
        // moves only past those; the bytes of a partial item are read again next time.
        items = got / itemSize;
    } else {
        std::memcpy(destination, memory->data + memory->position, items * itemSize);
    }
    memory->position += items * itemSize;
    return items;
}

int OggMemSeek(void* source, ogg_int64_t offset, int origin)
{
    auto* memory = static_cast<OggMemSource*>(source);
    if (!memory)
        return -1;
    ogg_int64_t base;
    switch (origin) {
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = static_cast<ogg_int64_t>(memory->position);
        break;
    case SEEK_END:
        base = static_cast<ogg_int64_t>(memory->size);
        break;
    default:
        return -1;
    }
    ogg_int64_t target;
    // Refuses a sum that overflows, a target before 0 or a target past the end, and leaves the
    // position unchanged; a seek exactly to size, such as SEEK_END with offset 0, is allowed.
    if (__builtin_add_overflow(base, offset, &target) || target < 0 || target > static_cast<ogg_int64_t>(memory->size))
        return -1;
    memory->position = static_cast<size_t>(target);
    return 0;
}

int OggMemClose(void* source)
{
    // The bytes belong to the stream's FileData.
    return source ? 0 : -1;
}

long OggMemTell(void* source)
{
    auto* memory = static_cast<OggMemSource*>(source);
    return memory ? static_cast<long>(memory->position) : -1;
}

OggStream::~OggStream() { Close(); }

bool OggStream::Open(const std::string& name)
{
    // Open reads the whole file into memory before decoding; only a missing file is logged here,
    // not a bad one.
    if (!ReadFile(name)) {
        ReportBadFile("File not load: %s", name.c_str());
        return false;
    }
    return OpenData();
}

bool OggStream::ReadFile(const std::string& name)
{
    // The decoder is cleared before the reader is closed, because an open decoder may still be
    // reading through mSource.file.
    Close();
    mReader.Close();
    FileSysManager* files = FileSysManager::GetSingleton();
    return files && files->FindFileData(name, mFile);
}

bool OggStream::OpenFile(const std::string& name)
{
    Close();
    // Likewise the decoder goes before the memory it may read from; after this only mReader holds
    // the file.
    mFile.Free();
    FileSysManager* files = FileSysManager::GetSingleton();
    return files && files->FindFile(name, mReader);
}

bool OggStream::OpenData()
{
    Close();
    // When the reader is open it is used and data is ignored; otherwise the callbacks copy from
    // mFile's bytes. Decoding starts from position 0.
    mSource.file = mReader.IsOpen() ? &mReader : nullptr;
    mSource.data = reinterpret_cast<const uint8_t*>(mFile.GetData());
    mSource.size = mSource.file ? mReader.GetSize() : mFile.GetSize();
    mSource.position = 0;

    const ov_callbacks callbacks = {&OggMemRead, &OggMemSeek, &OggMemClose, &OggMemTell};
    // No initial buffer and a length of 0: the library reads everything through the callbacks.
    if (ov_open_callbacks(&mSource, &mVorbis, nullptr, 0, callbacks) < 0) {
        // The library has cleared its state already.
        return false;
    }
    mOpen = true;

    const vorbis_info* info = ov_info(&mVorbis, -1);
    ogg_int64_t samples = ov_pcm_total(&mVorbis, -1);
    // A missing info gives 0 channels, which the check refuses. With 2 channels the check allows
    // at most INT_MAX / 4 sample frames, so samples times blockAlign (channels * 2 for 16-bit PCM)
    // fits in an int.
    int channels = info ? info->channels : 0;
    // A damaged file can claim any length; one that does not fit the byte
    // count would make a buffer of the wrong size.
    if (channels <= 0 || channels > 255 || samples < 0 || samples > INT_MAX / (channels * 2)) {
        // Clears the decoder opened above, so mOpen is false again and mFormat keeps its old
        // value.
        Close();
        return false;
    }
    mFormat = platform::Pcm16Format(static_cast<uint16_t>(channels), static_cast<uint32_t>(info->rate));
    // For example, 44100 stereo frames claim 44100 * 4 = 176400 bytes.
    mTotalBytes = static_cast<int>(samples) * mFormat.blockAlign;
    mReadBytes = 0;
    return true;
}

bool OggStream::LooksLikeVorbis() const
{
    // A page header of 27 bytes and up to 255 segment sizes, then the
    // identification packet's first 16 bytes.
    uint8_t head[27 + 255 + 16];
    size_t got = 0;
    // Reads from whichever storage ReadFile or OpenFile left; got may be smaller than head for a
    // short file.
    if (mReader.IsOpen()) {
        got = mReader.ReadAt(0, head, sizeof head);
    } else {
        got = std::min<size_t>(sizeof head, mFile.GetSize());
        if (got > 0)
            std::memcpy(head, mFile.GetData(), got);
    }
    const uint8_t kBeginsStream = 0x02;
    // Checks the capture pattern, stream structure version 0 at byte 4, and the header-type flag
    // at byte 5 that marks the first page of a stream.
    if (got < 27 || std::memcmp(head, "OggS", 4) != 0 || head[4] != 0 || !(head[5] & kBeginsStream))
        return false;
    // Byte 26 counts the segment-table entries, and the first packet follows the table: 1 segment
    // puts it at byte 28.
    const size_t packet = 27 + size_t(head[26]);
    if (got < packet + 16 || std::memcmp(head + packet, "\x01vorbis", 7) != 0)
        return false;
    // Reads a little-endian 32-bit value.
    auto word = [&](size_t at) {
        return uint32_t(head[at]) | uint32_t(head[at + 1]) << 8 | uint32_t(head[at + 2]) << 16 |
               uint32_t(head[at + 3]) << 24;
    };
    // The version is at packet offset 7, the channel count at 11 and the sample rate at 12.
    const uint32_t version = word(packet + 7);
    const uint8_t channels = head[packet + 11];
    const uint32_t rate = word(packet + 12);
    return version == 0 && channels > 0 && rate > 0;
}

int OggStream::Decode(char* destination, int count)
{
    // A stream that never opened, or was closed, decodes nothing.
    if (!mOpen)
        return 0;
    int delivered = 0;
    while (delivered < count && mReadBytes < mTotalBytes) {
        int section = 0;
        // Asks for little-endian (0), 16-bit (2), signed (1) samples; section receives the logical
        // stream number, which is not used.
        long got = ov_read(&mVorbis, destination + delivered, count - delivered, 0, 2, 1, &section);
        if (got == 0 && mReadBytes < mTotalBytes) {
            // The data ends short of the length its last page claims: from
            // now on the length is what it held.
            mTotalBytes = mReadBytes;
        }
        if (got <= 0)
            break; // the end, or damage: as if the data had ended
        delivered += static_cast<int>(got);
        mReadBytes += static_cast<int>(got);
    }
    return delivered;
}

bool OggStream::ReadAll(std::vector<uint8_t>& pcm, size_t maxBytes)
{
    // The claim sizes the first block when the file could hold it; a claim
    // far beyond what so many bytes of Vorbis hold grows with the data.
    constexpr size_t kBytesPerFileByte = 64;
    constexpr size_t kStep = 65536;
    // What remains of the claimed length, capped by maxBytes; a negative remainder becomes 0. For
    // example, a claim of 1000000 bytes with none read and maxBytes 500000 gives 500000.
    size_t limit = std::min(maxBytes, static_cast<size_t>(std::max(mTotalBytes - mReadBytes, 0)));
    // Allows 64 PCM bytes per source byte, and at least one step: a 10000-byte file gives 640000.
    size_t plausible = std::max<size_t>(static_cast<size_t>(mSource.size) * kBytesPerFileByte, kStep);
    pcm.clear();
    try {
        // Reserving the smaller of the two keeps a huge claim from a tiny file from being
        // allocated up front.
        pcm.reserve(std::min(limit, plausible));
        while (pcm.size() < limit) {
            size_t start = pcm.size();
            size_t step = std::min(kStep, limit - start);
            if (pcm.capacity() < start + step)
                pcm.reserve(std::min(limit, std::max(2 * pcm.capacity(), start + step)));
            pcm.resize(start + step);
            int got = Decode(reinterpret_cast<char*>(pcm.data() + start), static_cast<int>(step));
            // Shrinks the step to the bytes that arrived; a short step means the data has ended.
            pcm.resize(start + static_cast<size_t>(got));
            if (got < static_cast<int>(step))
                break;
        }
    } catch (const std::bad_alloc&) {
        // Swapping with an empty vector frees the capacity too, not only the contents.
        std::vector<uint8_t>().swap(pcm);
        return false;
    }
    return true;
}

int OggStream::Read(void* destination, int count, bool loop)
{
    // A null destination or a count of 0 or less returns 0 without writing anything.
    if (!destination || count <= 0)
        return 0;
    char* out = static_cast<char*>(destination);
    int delivered = Decode(out, count);
    // When looping, each time the data runs dry the decoder rewinds and fills the rest. For
    // example, asking for 1000 bytes with 300 left in a 400-byte file gives 300 + 400 + 300.
    while (loop && delivered < count) {
        Rewind();
        int got = Decode(out + delivered, count - delivered);
        if (got == 0)
            break; // nothing to repeat
        delivered += got;
    }
    // Zero bytes are silence in signed 16-bit PCM; the return value counts only decoded bytes, not
    // this padding.
    if (delivered < count)
        std::memset(out + delivered, 0, static_cast<size_t>(count - delivered));
    return delivered;
}

void OggStream::Rewind()
{
    // mTotalBytes is kept, so a length already cut down for a short file stays cut down after the
    // seek back to sample 0.
    mReadBytes = 0;
    if (mOpen)
        ov_pcm_seek(&mVorbis, 0);
}

void OggStream::Close()
{
    // mOpen stops a second clear; the destructor and every opening step call Close.
    if (mOpen) {
        ov_clear(&mVorbis);
        mOpen = false;
    }
}
