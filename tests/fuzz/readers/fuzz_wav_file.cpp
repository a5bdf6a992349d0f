// WAV files: header checks and the OpenAL buffer made from the data (loopback device).
#include <cstddef>
#include <cstdint>

#include "fuzz_folder.h"
#include "xxx/frame/audio/audio_device.h"
#include "xxx/frame/audio/wav_buffer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::FuzzFolder::shared();
    xxx::AudioDevice::setOutput(xxx::AudioDevice::Output::Loopback);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& name = fuzz::FuzzFolder::shared().write("default/fuzz.wav", data, size);
    xxx::WavBuffer buffer(name, false);
    buffer.load();
    return 0;
}
