/*
 * Holds one reference per non-null list entry, so a repeated frame is retained and released as
 * often as it appears.
 */
#include "engine/node/animation.h"

namespace engine {

Animation::Animation(const std::vector<SpriteFrame*>& frames, float delay)
    : frames_(frames), delay_(delay > 0 ? delay : 0) {
    for (SpriteFrame* frame : frames_)
        if (frame) frame->retain();
}

Animation::~Animation() {
    for (SpriteFrame* frame : frames_)
        if (frame) frame->release();
}

}  // namespace engine
