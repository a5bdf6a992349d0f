#pragma once
#include "engine/base/ref.h"
#include "xxx/frame/scene/game_controller.h"

// Which firework place comes next; counts every burst of the program's run, across visits of the
// finish screen.
extern unsigned int fireIndex;

namespace engine {
class ActionInterval;
}
namespace xxx {
class Layer;
}

// The celebration after the last level: the panda cheers with fireworks, the title word pops in,
// then a rocking play-again button appears and the panda cheers on for ever. Touches other than
// the return button's are held back until the play-again button is shown. No ad.
class FinishScene : public xxx::GameController {
public:
    static const char* const MANIFEST;
    static constexpr int kLayerTag = 0;
    static constexpr int kPandaTag = 101;

    FinishScene() = default;

    void onPreLoad(engine::Scene* scene) override;
    void onRegister() override;
    void onRemove() override;
    void startup() override;
    bool setAdLayout(xxx::layout& adLayout) override;

    void showWord(float dt);
    void showPlayAgain(float dt);
    void fire();
    void playSound();
    // Observer of "msg_game_return": the first page of the level selection.
    void return_(engine::Ref* sender);

private:
    xxx::Layer* layer() const;
    // One cheer: the panda animation alongside the cheer sound and two fireworks.
    engine::ActionInterval* cheer();
};
