#pragma once
#include "engine/math/color.h"

namespace engine {

class Node;
class Renderer;

enum class TransitionStyle {
    FadeThroughColor,     // the outgoing scene fades to a colour, then the incoming one fades in
    TilesFromBottomLeft,  // the outgoing scene vanishes tile by tile from the bottom-left corner
    TilesFromTopRight,    // the same from the top-right corner
};

// Draws one frame of a transition between two scenes; progress runs from 0 to 1.
void drawTransition(Renderer* renderer, TransitionStyle style, Node* outgoing, Node* incoming, float progress,
                    const Color3B& color);

}  // namespace engine
