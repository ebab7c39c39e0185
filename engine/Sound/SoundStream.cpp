/*
 * The base stream delivers nothing; Create ignores the name and returns an Ogg decoder, or null
 * when nothrow allocation fails.
 */
#include "engine/Sound/SoundStream.h"

#include "engine/Sound/OggStream.h"

#include <new>

bool SoundStream::Open(const std::string&) { return true; }

void SoundStream::Rewind() {}

int SoundStream::Read(void*, int, bool) { return 0; }

void SoundStream::Close() {}

std::unique_ptr<SoundStream> SoundStream::Create(const std::string&)
{
    return std::unique_ptr<SoundStream>(new (std::nothrow) OggStream());
}
