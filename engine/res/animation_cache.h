#pragma once
#include <map>
#include <mutex>
#include <string>

#include "engine/node/animation.h"

namespace engine {

// Animations by name. A preload worker may add animations while the rendering thread looks them
// up, so the table is guarded; a replaced or removed animation is released at once, so callers
// keep (retain) what they got on the thread that got it.
class AnimationCache {
public:
    static AnimationCache* shared();

    // Replaces an earlier animation of that name.
    void addAnimation(Animation* animation, const std::string& name);
    // Null when absent.
    Animation* animationByName(const std::string& name) const;
    // A name that is not there is ignored.
    void removeAnimationByName(const std::string& name);
    void removeAllAnimations();
    size_t animationCount() const;

private:
    AnimationCache() = default;
    mutable std::mutex mutex_;
    std::map<std::string, Animation*> animations_;
};

}  // namespace engine
