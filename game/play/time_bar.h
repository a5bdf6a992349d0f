#pragma once
#include <string>
#include <vector>

#include "engine/math/geometry.h"
#include "xxx/frame/ui/sprite.h"

// One piece of the time bar: a mouse (start, middle, end) or a ground tile (odd or even second).
class TimeBar : public xxx::Sprite {
public:
    static constexpr int kStartMouse = 0;
    static constexpr int kMiddleMouse = 1;
    static constexpr int kEndMouse = 2;
    static constexpr int kOddTile = 3;
    static constexpr int kEvenTile = 4;

    TimeBar(int kind, const engine::Point& position);

    // Middle and end mice run at once, tiles grow; the start mouse waits for start().
    void onRegister() override;
    // The mouse run; nothing for tiles.
    void start();
    // Plays the named animation on the piece, then shows its last picture.
    void show(const std::string& animation);
    void setLast();

    int getKind() const { return kind; }

    // The positions of a bar of `seconds` pieces `width` apart, the last one at `end` (by the
    // finish flag, whatever the level's length).
    static std::vector<engine::Point> positions(int seconds, const engine::Point& end, int width);
    // The piece that a step adds at `elapsed` seconds gone of `seconds`.
    static int kindAt(int elapsed, int seconds);

private:
    static std::string imageOf(int kind);
    static engine::Point placeOf(int kind, const engine::Point& position);

    int kind;
};
