#pragma once
#include "engine/base/ref.h"
#include "xxx/frame/scene/game_controller.h"

// The screen after a level's time ran out: a crying panda, a button to try the same level again
// and one back to the level selection at the page that holds the level. An ad is shown.
class FailScene : public xxx::GameController {
public:
    static const char* const MANIFEST;
    static constexpr int kLayerTag = 0;
    static constexpr float kSobDelay = 0.5f;

    // `level`: the 1-based number of the level that was failed.
    explicit FailScene(int level);

    void onPreLoad(engine::Scene* scene) override;
    void onRegister() override;
    void onRemove() override;
    void startup() override;
    bool setAdLayout(xxx::layout& adLayout) override;

    void pandaCry(float dt);
    void playSoundCry();
    void playSoundCry2();
    // Observer of "msg_game_reflash": the same level again.
    void reflash(engine::Ref* sender);
    // Observer of "msg_game_return": the level selection at the level's page.
    void return_(engine::Ref* sender);

    // The 0-based level-selection page that holds `level` with `perPage` levels a page.
    static int pageOf(int level, int perPage);
    int getLevel() const { return level; }

private:
    int level;
};
