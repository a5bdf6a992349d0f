#pragma once
#include <vector>

#include "engine/math/geometry.h"
#include "game/play/level_vo.h"
#include "xxx/frame/ui/layer.h"

// Everything the child looks at and taps: background, clouds, level board, target, items and the
// time bar, which grows on the countdown's steps.
class GameLayer : public xxx::Layer {
public:
    static constexpr int kCloud1Tag = 100;
    static constexpr int kCloud2Tag = 200;
    static constexpr int kBoardTag = 300;
    static constexpr int kStartMouseTag = 400;
    static constexpr int kEndMouseTag = 500;

    GameLayer(LevelVo* level, const std::vector<int>& itemOrder);

    void onRegister() override;
    void onRemove() override;
    // "msg_time_start": the start mouse runs.
    void start(engine::Node* countdown, void* data);
    // "msg_time_step": warning ticks and one more piece of the time bar.
    void time(engine::Node* countdown, void* data);
    void cloudMove();

    const std::vector<engine::Point>& getBarPositions() const { return barPositions; }

private:
    std::vector<engine::Point> barPositions;
    int levelTime;
};
