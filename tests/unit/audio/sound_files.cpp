/*
 * Makes audio files for tests to load: a sine generator supplies interleaved samples, one writer
 * encodes such samples to Ogg Vorbis, another puts a hand-built PCM header before raw sample
 * bytes. The WAV writer finishes through the plain byte writer, which tests also call directly to
 * plant damaged files, and the reader loads a file back so a test can cut it. The functions share
 * no state. Writers throw when the path cannot be opened and create no folders, so the parent
 * folder must exist first.
 */
#include "sound_files.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace sound_files {

std::vector<short> tone(int channels, int rate, float seconds, float frequency, float amplitude) {
    // The fraction of a frame is dropped: 0.5 s at 22050 gives 11025 frames.
    int frames = static_cast<int>(seconds * rate);
    std::vector<short> samples(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        // Amplitudes up to 1 fit a short: 0.5 peaks at 16383. A larger one would overflow the cast
        // below.
        double value = amplitude * 32767.0 * std::sin(2 * M_PI * frequency * i / rate);
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i) * channels + c] = static_cast<short>(value);
    }
    return samples;
}

namespace {

// Header and body point into the stream's own buffers, which the next page call may reuse, so a
// page is written as soon as it is produced.
void writePage(std::FILE* file, const ogg_page& page) {
    std::fwrite(page.header, 1, page.header_len, file);
    std::fwrite(page.body, 1, page.body_len, file);
}

}  // namespace

void writeOgg(const std::string& path, int channels, int rate, const std::vector<short>& samples) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path);
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, rate, 0.4f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing forces the three header packets out although they do not fill a page, because
    // Vorbis audio must begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) writePage(file, page);

    size_t frames = samples.size() / channels;
    size_t done = 0;
    bool end = false;
    while (!end) {
        // For 11025 frames this gives ten chunks of 1024, one of 785, then 0.
        size_t count = std::min<size_t>(1024, frames - done);
        if (count == 0) {
            // Zero marks the end of input. The encoder then releases its last blocks and flags the
            // final packet, which is what ends the outer loop.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i) {
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(done + i) * channels + c] / 32768.0f;
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            done += count;
        }
        // A chunk may complete no block or several, so the encoder is drained before more input
        // goes in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    writePage(file, page);
                    if (ogg_page_eos(&page)) end = true;
                }
            }
        }
    }
    // The info is cleared last because the encoder state keeps a pointer to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    std::fclose(file);
}

void writeWav(const std::string& path, int channels, int bits, int rate,
              const std::vector<unsigned char>& data, long dataSize) {
    std::vector<unsigned char> bytes(44);
    auto put = [&](size_t at, unsigned long value, int count) {
        // Little-endian: 22050 is 0x5622 and is stored as 22 56 00 00.
        for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
    };
    // Only the header uses a given size; `data` is written whole, so a test can make the two
    // disagree.
    unsigned long size = dataSize < 0 ? data.size() : static_cast<unsigned long>(dataSize);
    std::copy_n("RIFF", 4, bytes.begin());
    put(4, 36 + size, 4);
    std::copy_n("WAVEfmt ", 8, bytes.begin() + 8);
    put(16, 16, 4);
    put(20, 1, 2);
    put(22, channels, 2);
    put(24, rate, 4);
    put(28, static_cast<unsigned long>(rate) * channels * bits / 8, 4);
    put(32, channels * bits / 8, 2);
    put(34, bits, 2);
    std::copy_n("data", 4, bytes.begin() + 36);
    put(40, size, 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    writeBytes(path, bytes);
}

void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, not an exception.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace sound_files
