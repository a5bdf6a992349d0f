#pragma once
#include <vector>

#include "engine/base/ref.h"
#include "engine/node/sprite_frame.h"

namespace engine {

// Frames shown one after the other, each for `delay` seconds, once. The frames are retained; a
// null frame keeps its time slot and leaves the sprite showing the frame before it.
class Animation : public Ref {
public:
    Animation(const std::vector<SpriteFrame*>& frames, float delay);
    ~Animation() override;

    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    // frames × delay.
    float getDuration() const { return static_cast<float>(frames_.size()) * delay_; }

private:
    std::vector<SpriteFrame*> frames_;
    float delay_;
};

}  // namespace engine
