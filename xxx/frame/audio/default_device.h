#pragma once
#include <AL/alc.h>

namespace xxx {

// The system's default output at AudioDevice::kFrequency and kRefresh with a context on it; null, and a null
// context, when either cannot be made.
ALCdevice* openDefaultDevice(ALCcontext*& context);
// Releases what AudioDevice::open gave: the current context, the context, the device (each may be
// null).
void closeDevice(ALCdevice* device, ALCcontext* context);

}  // namespace xxx
