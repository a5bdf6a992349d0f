#include "xxx/frame/audio/default_device.h"

#include "xxx/frame/audio/audio_device.h"

namespace xxx {

ALCdevice* openDefaultDevice(ALCcontext*& context) {
    context = nullptr;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    const ALCint attributes[] = {ALC_FREQUENCY, AudioDevice::kFrequency, ALC_REFRESH, AudioDevice::kRefresh,
                                 0};
    context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    return device;
}

void closeDevice(ALCdevice* device, ALCcontext* context) {
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
}

}  // namespace xxx
