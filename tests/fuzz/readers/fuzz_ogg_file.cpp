// Ogg Vorbis files: opened from memory and decoded whole into an OpenAL buffer (loopback device).
#include <cstddef>
#include <cstdint>

#include "fuzz_folder.h"
#include "xxx/frame/audio/audio_device.h"
#include "xxx/frame/audio/ogg_buffer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::FuzzFolder::shared();
    xxx::AudioDevice::setOutput(xxx::AudioDevice::Output::Loopback);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& name = fuzz::FuzzFolder::shared().write("default/fuzz.ogg", data, size);
    xxx::OggBuffer buffer(name, false);
    buffer.load();
    return 0;
}
