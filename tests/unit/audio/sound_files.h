#pragma once
#include <string>
#include <vector>

// Sound files made by the tests: Ogg Vorbis through the real encoder, WAV by hand.
namespace sound_files {

// Interleaved 16-bit samples of a sine tone.
std::vector<short> tone(int channels, int rate, float seconds, float frequency = 441.0f,
                        float amplitude = 0.5f);

// An Ogg Vorbis file of `samples` (interleaved); fixed stream serial, so files repeat byte for byte.
void writeOgg(const std::string& path, int channels, int rate, const std::vector<short>& samples);

// A canonical 44-byte-header WAV file; `dataSize` of -1 writes the true size of `data`.
void writeWav(const std::string& path, int channels, int bits, int rate,
              const std::vector<unsigned char>& data, long dataSize = -1);

void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes);
std::vector<unsigned char> readBytes(const std::string& path);

}  // namespace sound_files
