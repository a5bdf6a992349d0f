/*
 * Runs the game one frame at a time and holds one reference each to the scene on stage and the
 * scene waiting to replace it. replaceScene only records a request, which mainLoop carries out
 * ahead of timers, drawing, the pool drain and the freeing of textures. While a transition runs it
 * occupies runningScene_ itself, and finishTransition later puts its incoming scene there.
 * sceneLeft_ remembers that a scene has gone until the textures can be freed.
 */
#include "engine/core/director.h"

#include "engine/action/action_manager.h"
#include "engine/base/autorelease_pool.h"
#include "engine/core/scheduler.h"
#include "engine/core/transition.h"
#include "engine/render/renderer.h"
#include "engine/res/texture_cache.h"

namespace engine {

Director* Director::shared() {
    static Director director;
    return &director;
}

Director::Director() {
    // Actions advance as a scheduler hook, so skipping Scheduler::update while paused stops them
    // along with the timers.
    Scheduler::shared()->addHook([](float dt) { ActionManager::shared()->update(dt); });
}

void Director::runWithScene(Scene* scene) {
    replaceScene(scene);
    if (!runningScene_) setNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == nextScene_) return;
    if (scene == runningScene_) {
        // Already on stage: a scene is never put on stage twice; the request cancels a pending one.
        if (nextScene_) nextScene_->release();
        nextScene_ = nullptr;
        return;
    }
    // Retained before the pending scene is released, in case that scene held the last reference to
    // this one.
    scene->retain();
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
}

bool Director::isTransitionRunning() const {
    return dynamic_cast<TransitionScene*>(runningScene_) != nullptr;
}

void Director::setNextScene() {
    // The request is cleared before any scene call-back runs, so a replaceScene made inside one is
    // kept for a later frame. Its reference passes to runningScene_ without another retain.
    Scene* incoming = nextScene_;
    nextScene_ = nullptr;
    Scene* outgoing = runningScene_;
    auto* incomingTransition = dynamic_cast<TransitionScene*>(incoming);
    auto* runningTransition = dynamic_cast<TransitionScene*>(outgoing);

    if (incomingTransition && !runningTransition) {
        // The outgoing scene stays on stage until the transition ends; the transition holds it.
        runningScene_ = incomingTransition;
        incomingTransition->start(outgoing);
        if (outgoing) outgoing->release();
        return;
    }

    // A transition replaced before its end takes both of its scenes off the stage.
    if (outgoing) {
        if (!runningTransition) outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        outgoing->cleanup();
        sceneLeft_ = true;
    }
    runningScene_ = incoming;
    if (outgoing) outgoing->release();
    if (incomingTransition) {
        incomingTransition->start(nullptr);
    } else if (runningScene_) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
}

void Director::finishTransition() {
    auto* transition = static_cast<TransitionScene*>(runningScene_);
    Scene* incoming = transition->getInScene();
    // This becomes the reference runningScene_ holds, taken before the transition lets go of the
    // scene.
    if (incoming) incoming->retain();
    transition->finish();
    transition->cleanup();
    sceneLeft_ = true;
    runningScene_ = incoming;
    transition->release();
    if (runningScene_) runningScene_->onEnterTransitionDidFinish();
}

void Director::mainLoop(float dt) {
    // A finished transition is completed before a pending switch, so that switch replaces the
    // incoming scene and not the transition.
    if (isTransitionRunning() && static_cast<TransitionScene*>(runningScene_)->isFinished())
        finishTransition();
    if (nextScene_) setNextScene();
    if (!paused_) Scheduler::shared()->update(dt);
    drawScene();
    // Drained after drawing, so pooled objects last the whole frame, and before the clean-up, so
    // textures only they held count as unused.
    AutoreleasePool::shared()->drain();
    freePicturesOfLeftScenes();
    ++totalFrames_;
}

void Director::freePicturesOfLeftScenes() {
    // A picture loaded for a preload that has not ended is held by nothing yet: wait for it.
    TextureCache* cache = TextureCache::shared();
    // Returning early leaves sceneLeft_ set, so the clean-up is tried again on each later frame.
    if (!sceneLeft_ || isTransitionRunning() || cache->pendingAsyncCount() > 0) return;
    sceneLeft_ = false;
    cache->removeUnusedTextures();
}

void Director::drawScene() {
    Renderer* renderer = Renderer::current();
    if (!renderer) return;
    renderer->beginFrame();
    if (runningScene_) runningScene_->visit(renderer);
    renderer->endFrame();
}

void Director::pause() {
    paused_ = true;
}
void Director::resume() {
    paused_ = false;
}

void Director::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    // A zero or negative side counts as no view, which keeps such a size out of the divisions in
    // convertToGL.
    hasFrameSize_ = width > 0 && height > 0;
}

Size Director::getFrameSize() const {
    return hasFrameSize_ ? frameSize_ : designSize();
}

void Director::setDesignResolutionSize(float width, float height) {
    if (width > 0 && height > 0) setDesignSize(Size(width, height));
}

Point Director::convertToGL(const Point& viewPoint) const {
    Size frame = getFrameSize();
    Size design = designSize();
    // With a 960x640 frame and a 480x320 design, view point (240, 160) becomes (120, 320 - 80) =
    // (120, 240).
    return Point(viewPoint.x * design.width / frame.width,
                 design.height - viewPoint.y * design.height / frame.height);
}

Point Director::convertToUI(const Point& designPoint) const {
    Size frame = getFrameSize();
    Size design = designSize();
    return Point(designPoint.x * frame.width / design.width,
                 (design.height - designPoint.y) * frame.height / design.height);
}

void Director::reset() {
    // A pending scene never entered the stage, so it is released without exit call-backs.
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
    // Drained last, to include whatever the exit call-backs and removals above autoreleased.
    AutoreleasePool::shared()->drain();
    paused_ = false;
    sceneLeft_ = false;
}

}  // namespace engine
