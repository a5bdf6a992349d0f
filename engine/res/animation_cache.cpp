/*
 * Keeps one reference to each named animation in a map guarded by mutex_. Changes to the map
 * happen under the lock, while displaced animations are released after it is dropped, so their
 * destructors never run with the mutex held.
 */
#include "engine/res/animation_cache.h"

namespace engine {

AnimationCache* AnimationCache::shared() {
    static AnimationCache* cache = new AnimationCache;  // lives for the whole process
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    // Retaining before the old entry is released keeps the object alive when the same animation is
    // added again under its name.
    animation->retain();
    Animation* old = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A new name gets a null slot here, so old stays null and nothing is released.
        Animation*& slot = animations_[name];
        old = slot;
        slot = animation;
    }
    if (old) old->release();
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = animations_.find(name);
    return found == animations_.end() ? nullptr : found->second;
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    Animation* old = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = animations_.find(name);
        if (found == animations_.end()) return;
        old = found->second;
        animations_.erase(found);
    }
    old->release();
}

void AnimationCache::removeAllAnimations() {
    std::map<std::string, Animation*> old;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping empties the shared map in one short step; the releases then work on a local
        // copy.
        old.swap(animations_);
    }
    for (auto& entry : old) entry.second->release();
}

size_t AnimationCache::animationCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return animations_.size();
}

}  // namespace engine
