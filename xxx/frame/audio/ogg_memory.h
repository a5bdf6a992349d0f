#pragma once
#include <vorbis/vorbisfile.h>

#include <cstddef>

namespace xxx {

// Opens an Ogg Vorbis decoder over bytes in memory through a read-only stdio memory stream, which
// ov_clear closes. False (and nothing left open) when the bytes are not an Ogg Vorbis stream.
bool openOggMemory(const unsigned char* data, size_t size, OggVorbis_File* file);

// AL_FORMAT_MONO16 for one channel, AL_FORMAT_STEREO16 for any other count; the rate in Hz.
void oggFormat(OggVorbis_File* file, int* format, int* rate);

}  // namespace xxx
