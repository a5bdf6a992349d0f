#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// The simple sound player: one background music and any number of short effects, by asset path.
// Rendering thread only. The audio device opens on first use; when no driver can open it, the
// player stays silent (one log line) and every call does nothing.
class SoundPlayer {
public:
    static SoundPlayer* shared();
    // Closes the device and frees every sound; the next call to shared() starts afresh.
    static void end();

    // SDL audio drivers tried in order when the device opens; "" is SDL's own choice. The default,
    // {"", "dummy"}, falls back to the dummy driver, so sounds still advance without a sound card.
    static void setDrivers(const std::vector<std::string>& drivers);

    bool isAvailable();

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop);
    // Stops the music; with releaseData its decoded data is freed as well.
    void stopBackgroundMusic(bool releaseData);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    // Whether a music is loaded and the device is open, so that playing it would be heard.
    bool willPlayBackgroundMusic();
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);
    // Returns the id of this play (never 0), or 0 when nothing could be played.
    unsigned int playEffect(const std::string& path, bool loop);
    void pauseEffect(unsigned int id);
    void resumeEffect(unsigned int id);
    void stopEffect(unsigned int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // Whether the effect play `id` is still sounding (paused counts).
    bool isEffectPlaying(unsigned int id) const { return channelOf(id) >= 0; }
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);

private:
    struct Music;
    SoundPlayer() = default;
    ~SoundPlayer();
    bool open();
    Music* loadMusic(const std::string& path);
    Mix_Chunk* loadEffect(const std::string& path);
    // The channel still playing the effect play `id`, or -1.
    int channelOf(unsigned int id) const;

    bool tried_ = false;
    bool open_ = false;
    std::unique_ptr<Music> music_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::map<std::string, Mix_Chunk*> effects_;
    std::vector<unsigned int> channelIds_;
    unsigned int nextId_ = 1;
};

}  // namespace engine
