#pragma once
#include "engine/math/geometry.h"
#include "game/play/level_vo.h"
#include "xxx/frame/ui/one_touch.h"
#include "xxx/frame/ui/sprite.h"

// One answer picture of the play screen. Image index 0 is the right answer. A tap gives a sound at
// once, a spoken line a little later, and posts the answer with the item as object.
class Item : public xxx::Sprite, public xxx::OneTouch {
public:
    // Game layer tags the win animation uses.
    static constexpr int kTargetTag = 25;
    static constexpr int kVeilTag = 5;

    // `level` is owned by the play scene and outlives the item.
    Item(LevelVo* level, int positionIndex, int imageIndex);

    void onRegister() override;
    void onRemove() override;
    using xxx::OneTouch::touchBegan;
    bool touchBegan(const engine::Point& point) override;

    // The win animation: item and target jump to the centre, the target bursts, the item turns
    // into the level's end picture.
    void show();
    void component();
    void component2();
    void playright(float dt);
    void playwrong(float dt);

    int getImageIndex() const { return imageIndex; }
    int getPositionIndex() const { return positionIndex; }

    // A spoken line number, 0 to 3, from the game's own lrand48 sequence.
    static int voiceLine();

private:
    static std::string getImage(LevelVo* level, int imageIndex);
    static engine::Point getPosition(LevelVo* level, int positionIndex);

public:
    // The node's own position stays reachable beside the static lookup above.
    using xxx::Sprite::getPosition;

private:
    int imageIndex;
    int positionIndex;
    LevelVo* level;
};
