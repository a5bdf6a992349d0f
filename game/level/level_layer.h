#pragma once
#include <string>

#include "engine/input/touch.h"
#include "xxx/frame/ui/layer.h"

// One page of the level grid: its level buttons, each tagged with its place on the page. The
// paged view forwards a tap on the page here; the first button that claims it takes it.
class LevelLayer : public xxx::Layer {
public:
    explicit LevelLayer(int page);

    using xxx::Layer::touchBegan;
    // Offers the touch to the buttons by tag, 0 upwards, until one claims it; always true.
    bool touchBegan(engine::Touch* touch) override;

    int getPage() const { return page; }

private:
    int page;
};
