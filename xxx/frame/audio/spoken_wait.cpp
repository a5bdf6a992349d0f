/*
 * Polls one named sound each frame and latches the result, so after the end step returns true
 * until begin is called again. The checks go from a missing sound to an ended one, then to one not
 * yet started or paused, and only then is the play position used to time a standstill.
 */
#include "xxx/frame/audio/spoken_wait.h"

#include "engine/base/log.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/audio/source.h"
#include "xxx/frame/audio/spoken_lines.h"

namespace xxx {

void SpokenWait::begin(const std::string& name) {
    name_ = name;
    // Starting below zero makes a first position of 0 count as movement.
    lastPosition_ = -1;
    stillFor_ = 0;
    over_ = false;
}

bool SpokenWait::step(float dt) {
    if (over_) return true;
    AudioManager* manager = AudioManager::getInstance();
    float position = 0;
    float length = 0;
    if (!manager->getPlayback(name_, position, length)) {
        engine::log("SpokenWait: no sound \"%s\" to wait for", name_.c_str());
        over_ = true;
        return true;
    }
    if (SpokenLines::shared().isOver(name_)) {
        over_ = true;
        return true;
    }
    // A line still waiting for its lead (the music going down) has not started yet.
    if (manager->isStopped(name_, kAudioKind)) return false;
    if (manager->isPause(name_, kAudioKind)) return false;
    if (position > lastPosition_) {
        lastPosition_ = position;
        stillFor_ = 0;
        return false;
    }
    stillFor_ += dt;
    // A 4 s sound stuck at 3 s is given up after 1.5 s without movement: 1 s of rest plus the
    // grace.
    if (stillFor_ < length - lastPosition_ + kGrace) return false;
    engine::log("SpokenWait: the sound output stands still; \"%s\" is given up after its %.1f s",
                name_.c_str(), static_cast<double>(length));
    manager->stop(name_, kAudioKind);
    over_ = true;
    return true;
}

}  // namespace xxx
