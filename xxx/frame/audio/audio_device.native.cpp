/*
 * Opens the OpenAL output and, when that is a loopback device, pulls the mix out of it in step
 * with frame time. open tries the default device or goes to the loopback one; the scheduler hook
 * then passes each frame's seconds to render, which turns them into sample frames and hands the
 * mixed blocks to the listeners and the capture file. A real sound device mixes by itself, so
 * render returns at once for it. The public methods share one State and hold its mutex for their
 * whole run.
 */
#include "xxx/frame/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/scheduler.h"
#include "xxx/frame/audio/default_device.h"

namespace xxx {

namespace {

struct State {
    std::mutex mutex;
    AudioDevice::Output output = AudioDevice::Output::Default;
    // Null unless the open device is the loopback one; render and isLoopback go by this, not by
    // the chosen output.
    ALCdevice* loopback = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    double pendingFrames = 0;
    std::vector<short> block;
    std::map<int, AudioDevice::Listener> listeners;
    int nextListener = 1;
    FILE* capture = nullptr;
    unsigned long capturedBytes = 0;
};

// Built on first use, so it is ready even for a call made during static initialization.
State& state() {
    static State s;
    return s;
}

// Writes the low byte first whatever the machine's byte order: 22050 (0x5622) in four bytes
// becomes 22 56 00 00.
void putLE(unsigned char* at, unsigned long value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// Runs twice for a capture: with 0 to reserve the 44 bytes, then with the real size once it is
// known. Ending at the file's end lets samples follow the first header.
void writeWavHeader(FILE* file, unsigned long dataBytes) {
    unsigned char header[44] = {'R', 'I', 'F', 'F', 0,  0, 0,   0,   'W', 'A', 'V', 'E', 'f', 'm', 't',
                                ' ', 16,  0,   0,   0,  1, 0,   0,   0,   0,   0,   0,   0,   0,   0,
                                0,   0,   0,   0,   16, 0, 'd', 'a', 't', 'a', 0,   0,   0,   0};
    // The RIFF size leaves out its own first eight bytes: 44 - 8 = 36, plus the samples.
    putLE(header + 4, 36 + dataBytes, 4);
    putLE(header + 22, AudioDevice::kChannels, 2);
    putLE(header + 24, AudioDevice::kFrequency, 4);
    // Bytes per second: 22050 frames * 2 channels * 2 bytes = 88200.
    putLE(header + 28, AudioDevice::kFrequency * AudioDevice::kChannels * 2, 4);
    putLE(header + 32, AudioDevice::kChannels * 2, 2);
    putLE(header + 40, dataBytes, 4);
    std::fseek(file, 0, SEEK_SET);
    std::fwrite(header, 1, sizeof header, file);
    std::fseek(file, 0, SEEK_END);
}

// The caller holds the state's mutex. Without a capture under way this does nothing.
void endCapture(State& s) {
    if (!s.capture) return;
    writeWavHeader(s.capture, s.capturedBytes);
    std::fclose(s.capture);
    s.capture = nullptr;
}

ALCdevice* openLoopback(ALCcontext*& context, State& s) {
    auto openDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    s.renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // Both extension functions are needed before a device is opened, so render can call
    // renderSamples unchecked whenever loopback is set.
    if (!openDevice || !s.renderSamples) return nullptr;
    ALCdevice* device = openDevice(nullptr);
    if (!device) return nullptr;
    // This format has to agree with render's block of interleaved shorts and with the WAV header.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 AudioDevice::kFrequency,
                                 0};
    context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    return device;
}

// Registered while the library loads, before any thread exists: the scheduler's hook table is
// only ever touched by the rendering thread afterwards.
[[maybe_unused]] const int kRenderHook =
    engine::Scheduler::shared()->addHook([](float dt) { AudioDevice::render(dt); });

}  // namespace

void AudioDevice::setOutput(Output output) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().output = output;
}

AudioDevice::Output AudioDevice::getOutput() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().output;
}

void AudioDevice::open(ALCdevice*& device, ALCcontext*& context) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    device = nullptr;
    context = nullptr;
    if (s.output == Output::None) return;
    if (s.output == Output::Default) {
        // The pack's rate, and fewer mixing passes than OpenAL Soft's default: less of a core.
        const ALCint attributes[] = {ALC_FREQUENCY, kFrequency, ALC_REFRESH, kRefresh, 0};
        device = openDefaultDevice(context, attributes);
        if (!device) engine::log("AudioManager: no sound device; sounds are mixed and discarded");
    }
    // Reached for Loopback and Held, and for Default when no sound device opened.
    if (!device) {
        device = openLoopback(context, s);
        s.loopback = device;
        s.pendingFrames = 0;
        if (!device) engine::log("AudioManager: no OpenAL loopback device; sounds are silent");
    }
    if (context) alcMakeContextCurrent(context);
}

void AudioDevice::close(ALCdevice* device, ALCcontext* context) {
    State& s = state();
    // The lock keeps render from mixing a device while it is being closed.
    std::lock_guard<std::mutex> lock(s.mutex);
    closeDevice(device, context);
    if (device == s.loopback) s.loopback = nullptr;
}

bool AudioDevice::isLoopback() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().loopback != nullptr;
}

void AudioDevice::setCaptureFile(const std::string& path) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The earlier file is completed first, so a new path can follow without ending the old capture
    // separately.
    endCapture(s);
    if (path.empty()) return;
    s.capture = std::fopen(path.c_str(), "wb");
    s.capturedBytes = 0;
    if (!s.capture) {
        engine::log("AudioManager: cannot write the sound capture \"%s\"", path.c_str());
        return;
    }
    writeWavHeader(s.capture, 0);
}

int AudioDevice::addListener(Listener listener) {
    std::lock_guard<std::mutex> lock(state().mutex);
    int id = state().nextListener++;
    state().listeners[id] = std::move(listener);
    return id;
}

void AudioDevice::removeListener(int id) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().listeners.erase(id);
}

void AudioDevice::render(float seconds) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Held returns before any time is added, so no backlog of frames builds up.
    if (!s.loopback || seconds <= 0 || s.output == Output::Held) return;
    s.pendingFrames += static_cast<double>(seconds) * kFrequency;
    int frames = static_cast<int>(s.pendingFrames);
    // The fraction is carried over so that the mix keeps pace with the clock: at 1/60 s a call is
    // worth 367.5 frames, giving 367 and then 368.
    s.pendingFrames -= frames;
    constexpr int kBlockFrames = 1024;
    s.block.resize(static_cast<size_t>(kBlockFrames) * kChannels);
    // A long frame goes out in pieces: 0.1 s is 2205 frames, mixed as 1024, 1024 and 157.
    while (frames > 0) {
        int count = frames < kBlockFrames ? frames : kBlockFrames;
        s.renderSamples(s.loopback, s.block.data(), count);
        // Listeners run under the mutex, so they must not call AudioDevice, and the next block
        // overwrites the samples, so they must copy what they keep.
        for (auto& listener : s.listeners) listener.second(s.block.data(), count);
        if (s.capture) {
            std::fwrite(s.block.data(), sizeof(short), static_cast<size_t>(count) * kChannels, s.capture);
            s.capturedBytes += static_cast<unsigned long>(count) * kChannels * sizeof(short);
        }
        frames -= count;
    }
}

}  // namespace xxx
