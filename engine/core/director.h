#pragma once
#include <functional>

#include "engine/math/geometry.h"
#include "engine/node/node.h"

namespace engine {

// Runs the scenes: one frame at a time, applies a pending scene switch, advances timers and
// actions, draws through the current renderer and drains the autorelease pool.
class Director {
public:
    static Director* shared();

    void runWithScene(Scene* scene);
    // Takes effect at the start of the next frame; of several requests in one frame the latest
    // wins and the earlier pending scenes are released.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    Scene* getNextScene() const { return nextScene_; }

    // One frame of dt seconds.
    void mainLoop(float dt);
    void drawScene();

    // Paused: timers and actions stop; frames are still drawn.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setContentScaleFactor(float scale) { contentScaleFactor_ = scale; }
    float getContentScaleFactor() const { return contentScaleFactor_; }
    Size getWinSize() const { return designSize(); }
    unsigned long getTotalFrames() const { return totalFrames_; }

    // Ends the running scene and drops every timer, action and pooled object (shutdown, tests).
    void reset();

private:
    Director();
    void setNextScene();

    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    bool paused_ = false;
    double animationInterval_ = 1.0 / 60;
    bool displayStats_ = false;
    float contentScaleFactor_ = 1.0f;
    unsigned long totalFrames_ = 0;
};

}  // namespace engine
