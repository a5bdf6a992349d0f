#include "engine/core/director.h"

#include "engine/action/action_manager.h"
#include "engine/base/autorelease_pool.h"
#include "engine/core/scheduler.h"
#include "engine/render/renderer.h"

namespace engine {

Director* Director::shared() {
    static Director director;
    return &director;
}

Director::Director() {
    Scheduler::shared()->addHook([](float dt) { ActionManager::shared()->update(dt); });
}

void Director::runWithScene(Scene* scene) {
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    replaceScene(scene);
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == nextScene_) return;
    scene->retain();
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
}

void Director::setNextScene() {
    Scene* incoming = nextScene_;
    nextScene_ = nullptr;
    Scene* outgoing = runningScene_;
    if (outgoing) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        outgoing->cleanup();
    }
    runningScene_ = incoming;
    if (runningScene_) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
    if (outgoing) outgoing->release();
}

void Director::mainLoop(float dt) {
    if (nextScene_) setNextScene();
    if (!paused_) Scheduler::shared()->update(dt);
    drawScene();
    AutoreleasePool::shared()->drain();
    ++totalFrames_;
}

void Director::drawScene() {
    Renderer* renderer = Renderer::current();
    if (!renderer) return;
    renderer->beginFrame();
    if (runningScene_) runningScene_->visit(renderer);
    renderer->endFrame();
}

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

void Director::reset() {
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    if (runningScene_) {
        runningScene_->onExit();
        runningScene_->cleanup();
        runningScene_->release();
        runningScene_ = nullptr;
    }
    ActionManager::shared()->removeAllActions();
    Scheduler::shared()->unscheduleAll();
    AutoreleasePool::shared()->drain();
    paused_ = false;
}

}  // namespace engine
