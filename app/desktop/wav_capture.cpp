/*
 * Writes a header with a data length of zero, appends the samples the audio device passes to the
 * listener, then rewrites the header with the real length. The first failure stops all further
 * sample writes and makes finish return false. The destructor calls finish as well; a second call
 * only repeats the result.
 */
#include "app/desktop/wav_capture.h"

#include <cerrno>
#include <cstring>

#include "engine/base/log.h"
#include "xxx/frame/audio/audio_device.h"

namespace desktop {
namespace {

constexpr int kBytesPerSample = 2;

void put32(unsigned char* at, unsigned long value) {
    // Lowest byte first on any machine, as RIFF requires: 0x1234 becomes 34 12 00 00.
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

void header(unsigned char (&bytes)[44], unsigned long dataBytes) {
    const int channels = xxx::AudioDevice::kChannels;
    const unsigned long rate = xxx::AudioDevice::kFrequency;
    std::memcpy(bytes, "RIFF\0\0\0\0WAVEfmt ", 16);
    // The RIFF size leaves out its own first 8 bytes: with 1000 data bytes the file has 1044 and
    // the field holds 1036.
    put32(bytes + 4, 36 + dataBytes);
    put32(bytes + 16, 16);
    bytes[20] = 1, bytes[21] = 0;
    bytes[22] = static_cast<unsigned char>(channels), bytes[23] = 0;
    put32(bytes + 24, rate);
    put32(bytes + 28, rate * channels * kBytesPerSample);
    bytes[32] = static_cast<unsigned char>(channels * kBytesPerSample), bytes[33] = 0;
    bytes[34] = 8 * kBytesPerSample, bytes[35] = 0;
    std::memcpy(bytes + 36, "data", 4);
    put32(bytes + 40, dataBytes);
}

}  // namespace

WavCapture::WavCapture(std::string path) : path_(std::move(path)) {
    file_ = std::fopen(path_.c_str(), "wb");
    if (!file_) {
        fail("open", errno);
        return;
    }
    unsigned char bytes[44];
    header(bytes, 0);
    if (std::fwrite(bytes, 1, sizeof bytes, file_) != sizeof bytes) fail("write", errno);
    // The callback holds this object's address, so finish has to remove it before the object goes.
    listener_ =
        xxx::AudioDevice::addListener([this](const short* samples, int frames) { append(samples, frames); });
}

WavCapture::~WavCapture() {
    finish();
}

void WavCapture::fail(const char* doing, int reason) {
    if (failed_) return;
    failed_ = true;
    engine::log("Host: cannot %s the sound capture \"%s\": %s", doing, path_.c_str(), std::strerror(reason));
}

void WavCapture::append(const short* samples, int frames) {
    if (!file_ || failed_) return;
    // A frame is one sample per channel: 256 stereo frames are 512 samples, or 1024 bytes.
    size_t count = static_cast<size_t>(frames) * xxx::AudioDevice::kChannels;
    if (std::fwrite(samples, kBytesPerSample, count, file_) != count) {
        fail("write", errno);
        return;
    }
    dataBytes_ += static_cast<unsigned long>(count) * kBytesPerSample;
}

bool WavCapture::finish() {
    if (listener_ >= 0) xxx::AudioDevice::removeListener(listener_);
    listener_ = -1;
    if (!file_) return !failed_;
    unsigned char bytes[44];
    header(bytes, dataBytes_);
    // Flushing first brings out buffered write errors before the header at the start is replaced.
    if (!failed_ && (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0 ||
                     std::fwrite(bytes, 1, sizeof bytes, file_) != sizeof bytes || std::fflush(file_) != 0))
        fail("write", errno);
    // Closing can still report a failed write, so it counts towards the result.
    if (std::fclose(file_) != 0) fail("write", errno);
    file_ = nullptr;
    return !failed_;
}

}  // namespace desktop
