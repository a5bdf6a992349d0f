#pragma once
#include <vorbis/vorbisfile.h>

#include <cstddef>

namespace xxx {

// Opens an Ogg Vorbis decoder over bytes in memory through a read-only stdio memory stream, which
// ov_clear closes. False (and nothing left open) when the bytes are not an Ogg Vorbis stream.
bool openOggMemory(const unsigned char* data, size_t size, OggVorbis_File* file);

// Whether the bytes are whole Ogg pages up to their end and the last page closes its stream. A file
// cut short (a broken copy, a full disk) opens and decodes up to the cut without any error from the
// decoder, so this is how it is noticed.
bool oggEndsWhole(const unsigned char* data, size_t size);
// Whether the bytes start as an Ogg file does.
bool startsAsOgg(const unsigned char* data, size_t size);

// AL_FORMAT_MONO16 for one channel, AL_FORMAT_STEREO16 for any other count; the rate in Hz.
void oggFormat(OggVorbis_File* file, int* format, int* rate);

}  // namespace xxx
