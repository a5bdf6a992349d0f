#pragma once
#include "game/play/level_vo.h"
#include "xxx/frame/ui/layer.h"
#include "xxx/frame/ui/sprite.h"

// One star of the win panel: pops in, rings and wobbles once it is on stage.
class WinStar : public xxx::Sprite {
public:
    explicit WinStar(int n);
    void onRegister() override;
    void play();
    void playSound();

private:
    static std::string imageOf(int n);
    static engine::Point placeOf(int n);
};

// The panel over the play screen after a win: stars for the time left, the seconds used, the way
// on. Builds and schedules everything in its constructor; the play scene stored the same result
// at the winning tap.
class WinLayer : public xxx::Layer {
public:
    static constexpr int kTimeCounterTag = 10;

    WinLayer(float timeLeft, LevelVo* level);

    // 3 stars with two thirds of the total left, 2 with one third, else 1.
    static int score(float timeLeft, float total);
    // The seconds shown: used time, and 1 for an answer before the first second passed.
    static int secondsUsed(float timeLeft, int total);

    void addStar1(float dt);
    void addStar2(float dt);
    void addStar3(float dt);
    void goToFinishScene(float dt);
    // Once the screen is on its way elsewhere the finish switch must not replace that way.
    void cancelFinish();
    void onExitTransitionDidStart() override;

    int getStars() const { return stars; }

private:
    // Where the seconds counter starts: at `widest` (beside the widest caption) or nearer a
    // narrower caption.
    static engine::Point besideCaption(engine::Node* caption, const engine::Point& widest);

    int stars;
};
