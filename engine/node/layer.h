#pragma once
#include "engine/node/node.h"

namespace engine {

// A full-screen container (the design size), anchored at its bottom-left corner.
class Layer : public Node {
public:
    Layer();
};

// A layer filled with one colour and opacity.
class LayerColor : public Layer {
public:
    explicit LayerColor(const Color4B& color);
    LayerColor(const Color4B& color, float width, float height);
    void draw(Renderer* renderer) override;
};

}  // namespace engine
