#pragma once
#include <functional>

#include "engine/math/geometry.h"
#include "engine/node/node.h"

namespace engine {

class TransitionScene;

// Runs the scenes: one frame at a time, applies a pending scene switch, advances timers and
// actions, draws through the current renderer and drains the autorelease pool. Once a scene has
// left the stage and no picture is being loaded, the cached pictures nothing holds any more are
// freed (a scene's own pictures go with it; the next visit loads them again).
class Director {
public:
    static Director* shared();

    // The first scene: it enters at once and is told at once that its entry transition finished.
    void runWithScene(Scene* scene);
    // Takes effect at the start of the next frame; of several requests in one frame the latest
    // wins and the earlier pending scenes are released. `scene` may be a TransitionScene.
    void replaceScene(Scene* scene);
    // The scene on stage: a TransitionScene while one runs.
    Scene* getRunningScene() const { return runningScene_; }
    Scene* getNextScene() const { return nextScene_; }
    bool isTransitionRunning() const;

    // One frame of dt seconds.
    void mainLoop(float dt);
    void drawScene();

    // Paused: timers, actions and transitions stop; the last frame keeps being drawn.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    // Selects the density at which text is rasterised (1.0, or 1.6 on large surfaces); it never
    // changes the layout, which is in design units.
    void setContentScaleFactor(float scale) { contentScaleFactor_ = scale; }
    float getContentScaleFactor() const { return contentScaleFactor_; }
    Size getWinSize() const { return designSize(); }
    unsigned long getTotalFrames() const { return totalFrames_; }

    // The drawing surface in pixels. Until it is set there is no view, and view points map 1:1
    // onto design points.
    void setFrameSize(float width, float height);
    Size getFrameSize() const;
    bool hasFrameSize() const { return hasFrameSize_; }
    // The design space, stretched onto the whole surface in x and y independently.
    void setDesignResolutionSize(float width, float height);
    // A point of the view (pixels, origin top left) as a design point (origin bottom left), and back.
    Point convertToGL(const Point& viewPoint) const;
    Point convertToUI(const Point& designPoint) const;

    // Ends the running scene and drops every timer, action and pooled object (shutdown, tests).
    void reset();

private:
    Director();
    void setNextScene();
    void finishTransition();
    void freePicturesOfLeftScenes();

    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    bool paused_ = false;
    bool sceneLeft_ = false;
    double animationInterval_ = 1.0 / 60;
    bool displayStats_ = false;
    float contentScaleFactor_ = 1.0f;
    unsigned long totalFrames_ = 0;
    Size frameSize_;
    bool hasFrameSize_ = false;
};

}  // namespace engine
