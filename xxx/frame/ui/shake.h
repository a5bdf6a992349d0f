#pragma once
#include "engine/action/action.h"

namespace xxx {

// A small wobble: n = duration / 0.08 / 4 (truncated) diamond cycles of four 0.08 s moves by
// (-A, 0), (A, A), (A, -A), (-A, -A), each cycle ending A lower, then one 0.08 s move by (0, A).
// With n = 1 (0.5 s) the node ends where it started.
class Shake {
public:
    static constexpr float kMoveTime = 0.08f;
    // An autoreleased action for Node::runAction.
    static engine::ActionInterval* create(float duration, float amplitude);
};

}  // namespace xxx
