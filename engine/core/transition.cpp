/*
 * Carries a scene change from start() to finish() or, when cut short, to onExit(). update() only
 * adds up time; the director polls isFinished() and ends the transition, while visit() draws both
 * scenes at the current progress. The incoming scene stays retained until the transition is
 * destroyed, the outgoing one until it leaves.
 */
#include "engine/core/transition.h"

#include <algorithm>

namespace engine {

TransitionScene::TransitionScene(float duration, Scene* incoming, TransitionStyle style, const Color3B& color)
    : duration_(std::max(duration, 0.0f)), inScene_(incoming), style_(style), color_(color) {
    if (inScene_) inScene_->retain();
}

TransitionScene::~TransitionScene() {
    if (outScene_) outScene_->release();
    if (inScene_) inScene_->release();
}

float TransitionScene::getProgress() const {
    // A zero duration, to which negative ones are clamped, would divide by zero below.
    if (duration_ <= 0) return 1;
    return std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
}

void TransitionScene::start(Scene* outgoing) {
    // Bringing in the scene already on stage leaves it running: it is neither sent off nor entered
    // again.
    if (outgoing && outgoing != inScene_) {
        outgoing->retain();
        outScene_ = outgoing;
        outScene_->onExitTransitionDidStart();
    }
    elapsed_ = 0;
    Node::onEnter();
    scheduleUpdate();
    if (inScene_ && !inScene_->isRunning()) inScene_->onEnter();
}

void TransitionScene::leave(Scene*& scene) {
    if (!scene) return;
    Scene* leaving = scene;
    // Cleared before the call-backs, so a second leave() or the destructor does not release the
    // scene twice.
    scene = nullptr;
    if (leaving->isRunning()) leaving->onExit();
    leaving->cleanup();
    leaving->release();
}

void TransitionScene::finish() {
    unscheduleUpdate();
    Node::onExit();
    leave(outScene_);
}

void TransitionScene::onExit() {
    unscheduleUpdate();
    Node::onExit();
    leave(outScene_);
    if (inScene_ && inScene_->isRunning()) {
        inScene_->onExitTransitionDidStart();
        inScene_->onExit();
    }
}

void TransitionScene::cleanup() {
    Node::cleanup();
    // After finish() the incoming scene is still running and is left alone; after onExit() it has
    // stopped and is cleaned up too.
    if (inScene_ && !inScene_->isRunning()) inScene_->cleanup();
}

void TransitionScene::update(float dt) {
    elapsed_ += dt;
}

bool TransitionScene::isFinished() const {
    // Stepped frames add up to the duration only within float rounding.
    return elapsed_ >= duration_ - 1e-4f;
}

void TransitionScene::visit(Renderer* renderer) {
    drawTransition(renderer, style_, outScene_, inScene_, getProgress(), color_);
}

TransitionFade::TransitionFade(float duration, Scene* scene, const Color3B& color)
    : TransitionScene(duration, scene, TransitionStyle::FadeThroughColor, color) {}

TransitionFadeBL::TransitionFadeBL(float duration, Scene* scene)
    : TransitionScene(duration, scene, TransitionStyle::TilesFromBottomLeft, Color3B(0, 0, 0)) {}

TransitionFadeTR::TransitionFadeTR(float duration, Scene* scene)
    : TransitionScene(duration, scene, TransitionStyle::TilesFromTopRight, Color3B(0, 0, 0)) {}

}  // namespace engine
