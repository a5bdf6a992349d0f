/*
 * Opens and closes a device and its context as a pair: if the context cannot be made, the device
 * is closed again, so the caller gets both or neither.
 */
#include "xxx/frame/audio/default_device.h"

#include "xxx/frame/audio/audio_device.h"

namespace xxx {

ALCdevice* openDefaultDevice(ALCcontext*& context, const ALCint* attributes) {
    context = nullptr;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    return device;
}

void closeDevice(ALCdevice* device, ALCcontext* context) {
    // The order is OpenAL's: a context should not be current when destroyed, and a device closes
    // only once its contexts are gone.
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
}

}  // namespace xxx
