#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "xxx/frame/audio/music_duck.h"

namespace xxx {

// Spoken lines over the music: a line asked for starts kLeadSeconds later, once the music is down
// and a button's click is over; the music stays down while it plays and comes back after it.
// Stepped by a scheduler hook on the rendering thread; isOver may be asked from any thread.
class SpokenLines {
public:
    static constexpr float kLeadSeconds = MusicDuck::kDownSeconds;

    static SpokenLines& shared();

    // `name` is a loaded source of the sound manager (spoken sound or effect).
    void start(const std::string& name);
    // An effect that would cover a line: played at once when no line is under way, else as soon as
    // the lines are over.
    void playAfterLines(const std::string& effect);
    // True when the line is neither waiting to start nor sounding.
    bool isOver(const std::string& name);
    // A waiting line that is stopped before it starts never plays.
    void drop(const std::string& name);
    void dropAll();
    // Forgets every line and effect and puts the music back to full at once (the manager's release).
    void reset();

    // Starts the lines whose lead is over and forgets those that ended, plays the effects waiting
    // for them once none is under way; the music's gain now.
    float step(float dt);

private:
    struct Line {
        std::string name;
        float wait;
    };
    bool sounding(const std::string& name) const;

    std::mutex mutex_;
    std::vector<Line> waiting_;
    std::vector<std::string> playing_;
    std::vector<std::string> effectsAfter_;
    MusicDuck duck_;
};

}  // namespace xxx
