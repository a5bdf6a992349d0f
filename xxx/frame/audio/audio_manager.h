#pragma once
#include <AL/alc.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace xxx {

class Source;

// The OpenAL sound manager: the device, its context and a table of named sources (spoken sounds,
// effects, streams) that it owns. Every by-name operation takes a kind filter: -1 for any kind,
// else an entry of another kind counts as absent. Results: 1 done, 0 refused or not found.
// The table is guarded, so workers (the instruction wait, the preload worker) may use the
// by-name operations while the rendering thread adds and removes sounds.
class AudioManager {
public:
    static AudioManager* getInstance();
    // Destroys the manager, its sources and the device; the next getInstance builds a fresh one.
    static void release();

    // Adds `name` as a source of kind `type` (0 audio, 1 effect, 2 stream) decoded from an "ogg" or
    // "wav" file (streams: "ogg" only); `loops` counts a stream's passes. 1 when the name is
    // present afterwards (an existing entry is left as it is), 0 when refused.
    int load(const std::string& name, int type, int loops, bool localize, const std::string& ext);
    // The entry's source, or null. The pointer is valid until the entry is unloaded.
    Source* getSource(const std::string& name, int type = -1);
    int play(const std::string& name, int type = -1);
    int unload(const std::string& name, int type = -1);
    // The empty name with kind 1 stops every effect.
    int stop(const std::string& name, int type = -1);
    // Stops every effect play numbered `lastPlay` or earlier (EffectSource::playsSoFar).
    void stopEffectsPlayedUpTo(unsigned long lastPlay);
    int pause(const std::string& name, int type = -1);
    int resume(const std::string& name, int type = -1);
    int setLoop(const std::string& name, bool loop, int type = -1);
    bool isPlaying(const std::string& name, int type = -1);
    // Whether any source of kind `type` (-1: any kind) is playing now.
    bool anyPlaying(int type = -1);
    bool isStopped(const std::string& name, int type = -1);
    bool isPause(const std::string& name, int type = -1);
    // The play position and whole length in seconds of the spoken sound (kind 0) `name`; false when
    // there is none, or no sound output to ask.
    bool getPlayback(const std::string& name, float& position, float& length);
    int setFrequency(const std::string& name, float frequency, int type = -1);
    // The empty name with kind 1 records the shared effect volume and applies it to every effect.
    int setVolume(const std::string& name, float volume, int type = -1);
    // The empty name with kind 1: the shared effect volume; an absent name: -1.
    float getVolume(const std::string& name, int type = -1);

    void unloadAll();
    // Bytes of decoded sound the loaded sources hold.
    size_t bufferBytes() const;
    void stopAll();
    // Pauses what plays and marks the rest to stay paused; resumeAll brings back exactly what the
    // last pauseAll paused.
    void pauseAll();
    void resumeAll();

    // Whether a manager exists (from the end of its construction to its destruction).
    static std::atomic<bool> isInit;

private:
    AudioManager();
    ~AudioManager();
    void init();
    void destroy();
    Source* find(const std::string& name, int type) const;

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::map<std::string, Source*> sources;
    mutable std::mutex mutex_;

    static AudioManager* mInstance;
    static std::mutex instanceMutex_;
};

}  // namespace xxx
