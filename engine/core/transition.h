#pragma once
#include "engine/math/color.h"
#include "engine/node/node.h"
#include "engine/render/transition_draw.h"

namespace engine {

// A scene that brings in another scene over `duration` seconds. Handed to Director::replaceScene.
// When it starts, the incoming scene enters the stage while the outgoing one is still shown; when
// it ends, the outgoing scene leaves and the incoming one is told that its entry transition has
// finished. The transition owns neither scene as a child: both are drawn by drawTransition.
class TransitionScene : public Scene {
public:
    TransitionScene(float duration, Scene* incoming, TransitionStyle style, const Color3B& color);
    ~TransitionScene() override;

    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    // 0 at the start, 1 once the duration has passed.
    float getProgress() const;
    bool isFinished() const;

    // Director side: begin with the scene now on stage (may be null), and end.
    void start(Scene* outgoing);
    // The outgoing scene leaves; the incoming one stays on stage, owned by the caller from now on.
    void finish();

    // Leaving without finishing (replaced mid-way, or the director resets): both scenes leave.
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer* renderer) override;

private:
    void leave(Scene*& scene);

    float duration_;
    float elapsed_ = 0;
    Scene* inScene_;
    Scene* outScene_ = nullptr;
    TransitionStyle style_;
    Color3B color_;
};

// The outgoing scene fades to `color`, then the incoming one fades in from it.
class TransitionFade : public TransitionScene {
public:
    TransitionFade(float duration, Scene* scene, const Color3B& color = Color3B(0, 0, 0));
};

// The outgoing scene fades out tile by tile, starting at the bottom-left corner.
class TransitionFadeBL : public TransitionScene {
public:
    TransitionFadeBL(float duration, Scene* scene);
};

// The outgoing scene fades out tile by tile, starting at the top-right corner.
class TransitionFadeTR : public TransitionScene {
public:
    TransitionFadeTR(float duration, Scene* scene);
};

}  // namespace engine
