/*
 * Moves each line from a countdown in the waiting list to the playing list, and forgets it once
 * the sound manager reports it neither playing nor paused. step does this work and tells the duck
 * whether a line is under way; a waiting line counts, so the music sinks before the line is heard.
 * The other public methods edit or query the same lists under the same mutex.
 */
#include "xxx/frame/audio/spoken_lines.h"

#include <algorithm>

#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/audio/source.h"

namespace xxx {

SpokenLines& SpokenLines::shared() {
    static SpokenLines lines;
    return lines;
}

void SpokenLines::start(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_.push_back({name, kLeadSeconds});
}

bool SpokenLines::sounding(const std::string& name) const {
    if (!AudioManager::isInit) return false;
    AudioManager* manager = AudioManager::getInstance();
    // A paused line still counts as sounding, so the music stays down until it is resumed or
    // stopped.
    return manager->isPlaying(name) || manager->isPause(name);
}

void SpokenLines::playAfterLines(const std::string& effect) {
    std::lock_guard<std::mutex> lock(mutex_);
    effectsAfter_.push_back(effect);
}

bool SpokenLines::isOver(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto named = [&name](const Line& line) { return line.name == name; };
    // Without the look at the waiting list, a line just asked for would seem over before it had
    // begun.
    return std::none_of(waiting_.begin(), waiting_.end(), named) && !sounding(name);
}

void SpokenLines::drop(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                  [&name](const Line& line) { return line.name == name; }),
                   waiting_.end());
    // The name may also stand among the effects held back, which must not sound after the drop
    // either.
    effectsAfter_.erase(std::remove(effectsAfter_.begin(), effectsAfter_.end(), name), effectsAfter_.end());
}

void SpokenLines::dropAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_.clear();
    effectsAfter_.clear();
}

void SpokenLines::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_.clear();
    playing_.clear();
    effectsAfter_.clear();
    duck_ = MusicDuck();
}

float SpokenLines::step(float dt) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> due;
    for (Line& line : waiting_) {
        // With the 0.25 s lead and steps of 0.1 s, the wait goes 0.15, 0.05, -0.05, so the line
        // starts on the third step.
        line.wait -= dt;
        if (line.wait <= 0.0f) due.push_back(line.name);
    }
    waiting_.erase(
        std::remove_if(waiting_.begin(), waiting_.end(), [](const Line& line) { return line.wait <= 0.0f; }),
        waiting_.end());
    if (AudioManager::isInit) {
        for (const std::string& name : due) {
            if (AudioManager::getInstance()->play(name)) playing_.push_back(name);
        }
    }
    // This runs after the starts, so a line begun in this step already keeps the effects back and
    // the music down.
    playing_.erase(std::remove_if(playing_.begin(), playing_.end(),
                                  [this](const std::string& name) { return !sounding(name); }),
                   playing_.end());
    bool underWay = !waiting_.empty() || !playing_.empty();
    if (!underWay && AudioManager::isInit) {
        for (const std::string& effect : effectsAfter_)
            AudioManager::getInstance()->play(effect, kEffectKind);
    }
    if (!underWay) effectsAfter_.clear();
    return duck_.step(dt, underWay);
}

}  // namespace xxx
