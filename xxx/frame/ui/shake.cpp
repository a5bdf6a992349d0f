/*
 * Collects relative moves in a list and folds them pairwise into one nested Sequence, so the
 * node's starting position never matters.
 */
#include "xxx/frame/ui/shake.h"

#include <vector>

#include "engine/action/actions.h"

namespace xxx {

engine::ActionInterval* Shake::create(float duration, float amplitude) {
    const float a = amplitude;
    // For 0.5 s this is 1.56, cut to 1 cycle and 5 moves in all; for 1 s it is 3.125, cut to 3
    // cycles and 13 moves.
    int cycles = static_cast<int>(duration / kMoveTime / 4);
    std::vector<engine::FiniteTimeAction*> moves;
    for (int i = 0; i < cycles; ++i) {
        for (const engine::Point& delta :
             {engine::Point(-a, 0), engine::Point(a, a), engine::Point(a, -a), engine::Point(-a, -a)}) {
            moves.push_back(engine::make<engine::MoveBy>(kMoveTime, delta));
        }
    }
    moves.push_back(engine::make<engine::MoveBy>(kMoveTime, engine::Point(0, a)));
    // Too short a duration gives no cycle, and the closing move is returned alone.
    if (moves.size() == 1) return static_cast<engine::ActionInterval*>(moves.front());
    engine::FiniteTimeAction* chain = moves.front();
    for (size_t i = 1; i < moves.size(); ++i) chain = engine::make<engine::Sequence>(chain, moves[i]);
    return static_cast<engine::ActionInterval*>(chain);
}

}  // namespace xxx
