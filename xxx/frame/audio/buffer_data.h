#pragma once
#include <AL/al.h>

#include <cstddef>

namespace xxx {

// Fills an OpenAL buffer with 8- or 16-bit samples. Mono samples go in as two equal channels:
// OpenAL Soft pans a mono source to the middle of the stereo output about 4.5 dB down, while a
// stereo source plays at its own level. The game places no sound in space, so this way every file
// enters the mix at the level it was made at.
void fillBuffer(ALuint buffer, ALenum format, const void* data, size_t bytes, ALsizei rate);
// Bytes of samples an OpenAL buffer holds; 0 for none.
size_t bufferSize(ALuint buffer);

}  // namespace xxx
