#pragma once
#include <AL/alc.h>

#include <functional>
#include <string>

namespace xxx {

// The OpenAL output behind the sound manager. In a window the default device plays; when it cannot
// be opened, or in headless runs and tests, a loopback device is mixed by the engine's per-frame
// audio hook, in step with the engine clock, so sources advance and finish either way. Mixed
// loopback output can be written to a WAV file and handed to listeners.
class AudioDevice {
public:
    enum class Output {
        Default,   // the default device, the loopback device when it cannot be opened
        Loopback,  // always the loopback device (headless runs and tests)
        None,      // no device and no context: every source reports itself stopped
        Held,      // the loopback device, never mixed: sources play and stand still (a suspended output)
    };
    static constexpr int kFrequency = 22050;
    // Mixing passes a second on a sound device: 40-ms updates, about the driver's own default, so
    // effects start as promptly; the pack's sounds are at kFrequency, so nothing is resampled.
    static constexpr int kRefresh = 25;
    static constexpr int kChannels = 2;

    // Chosen before the sound manager is created (or re-created after its release).
    static void setOutput(Output output);
    static Output getOutput();

    // Opens the device and makes its context current; both stay null when nothing opened.
    static void open(ALCdevice*& device, ALCcontext*& context);
    static void close(ALCdevice* device, ALCcontext* context);
    static bool isLoopback();

    // Loopback output of every later frame is appended to a 16-bit stereo WAV file at `path`;
    // an empty path ends the capture and completes the file's header.
    static void setCaptureFile(const std::string& path);

    // Called with each block of mixed loopback output (interleaved stereo frames), on the rendering
    // thread. Returns an id for removeListener.
    using Listener = std::function<void(const short* samples, int frames)>;
    static int addListener(Listener listener);
    static void removeListener(int id);

    // Mixes `seconds` of loopback output (the audio hook calls this every frame).
    static void render(float seconds);
};

}  // namespace xxx
