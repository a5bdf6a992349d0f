#pragma once
#include "engine/base/ref.h"
#include "xxx/frame/scene/game_controller.h"

// The level selection: a background with page dots, a home button and the paged grid of level
// buttons. A tap on an open level starts the play scene for it.
class LevelScene : public xxx::GameController {
public:
    static const char* const MANIFEST;
    static constexpr int kRootTag = 0;

    // `page`: the 0-based page shown first; the scene slides there when it enters the stage.
    explicit LevelScene(int page);

    void onPreLoad(engine::Scene* scene) override;
    void onRegister() override;
    void onRemove() override;
    void startup() override;
    bool setAdLayout(xxx::layout& adLayout) override;

    // Observer of "msg_levelbutton_click": `button` is the LevelButton tapped.
    void go2GameScene(engine::Ref* button);

    int getPage() const { return page; }

private:
    int page;
};
