#pragma once
#include <AL/alc.h>

namespace xxx {

// The system's default output with a context of the given attributes on it; null, and a null
// context, when either cannot be made.
ALCdevice* openDefaultDevice(ALCcontext*& context, const ALCint* attributes);
// Releases what AudioDevice::open gave: the current context, the context, the device (each may be
// null).
void closeDevice(ALCdevice* device, ALCcontext* context);

}  // namespace xxx
