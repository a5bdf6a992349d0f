#include "xxx/frame/audio/audio_device.h"

#include <AL/alc.h>

#include "engine/base/log.h"
#include "xxx/frame/audio/default_device.h"

namespace xxx {

// The browser's OpenAL plays on Web Audio in real time and has no loopback device: every output but
// None opens the default device, there is nothing to mix by the frame hook, and no capture. The page
// resumes the audio context on the first touch; until then sources report playing but stand still.
namespace {

AudioDevice::Output chosenOutput = AudioDevice::Output::Default;

}  // namespace

void AudioDevice::setOutput(Output output) {
    chosenOutput = output;
}

AudioDevice::Output AudioDevice::getOutput() {
    return chosenOutput;
}

void AudioDevice::open(ALCdevice*& device, ALCcontext*& context) {
    device = nullptr;
    context = nullptr;
    if (chosenOutput == Output::None) return;
    // No refresh attribute: the browser's OpenAL would see a playing source end only at its
    // coarser updates, after the game clock had moved on.
    const ALCint attributes[] = {ALC_FREQUENCY, AudioDevice::kFrequency, 0};
    device = openDefaultDevice(context, attributes);
    if (!device) {
        engine::log("AudioManager: no sound device in this browser; sounds are silent");
        return;
    }
    alcMakeContextCurrent(context);
}

void AudioDevice::close(ALCdevice* device, ALCcontext* context) {
    closeDevice(device, context);
}

bool AudioDevice::isLoopback() {
    return false;
}

void AudioDevice::setCaptureFile(const std::string& path) {
    if (!path.empty()) engine::log("AudioManager: no sound capture in the browser (\"%s\")", path.c_str());
}

int AudioDevice::addListener(Listener) {
    return 0;
}

void AudioDevice::removeListener(int) {}

void AudioDevice::render(float) {}

}  // namespace xxx
