#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/director.h"
#include "engine/node/node.h"
#include "engine/testing/headless_driver.h"

namespace desktop {
class DesktopServices;
}

namespace bench {

struct LaunchOptions {
    int width = 1280;
    int height = 768;
    // Stored progress before the launch: every level open (status 0) when true.
    bool everyLevelOpen = false;
    // Whether the frames of stepUntil are drawn. Undrawn, a way through the screens takes a tenth
    // of the time; timed and paced frames are always drawn.
    bool drawWhileStepping = false;
};

// The game launched as the desktop host launches it headless: SDL's offscreen driver with an
// OpenGL renderer, the loopback sound device, an English device, the desktop's host services and
// progress in a fresh temporary folder; then the shell's first surface creation. Frames advance on
// a fixed step of 1/60 s.
class LaunchedGame {
public:
    explicit LaunchedGame(const LaunchOptions& options = LaunchOptions());
    ~LaunchedGame();
    LaunchedGame(const LaunchedGame&) = delete;
    LaunchedGame& operator=(const LaunchedGame&) = delete;

    bool ok() const { return ok_; }
    engine::HeadlessDriver& driver() { return *driver_; }
    // Resident MB with SDL, the renderer and the sound drivers up, before the launch.
    double baselineMb() const { return baselineMb_; }

    // One frame; the milliseconds from its start until the GPU has finished drawing it.
    double timedFrame();
    // Draws `frames` frames untimed: what a screen shows for the first time (textures, the software
    // rasteriser's shaders) is set up on the GPU as during the frames that lead to it in a window.
    void warmUp(int frames = 10);
    // One frame at the pace of the real clock: drawn, finished on the GPU, then the rest of its
    // 1/60 s slept, as a window at 60 frames a second runs. Returns its milliseconds of work.
    double pacedFrame();
    // Steps until `condition` holds, at most `maxSeconds` of stepped time; drawn frames are
    // finished on the GPU. Whether it held.
    bool stepUntil(const std::function<bool()>& condition, float maxSeconds);
    // Steps until no transition runs and the running scene is a T.
    template <class T>
    T* waitForScene(float maxSeconds = 30) {
        T* found = nullptr;
        stepUntil(
            [&] {
                engine::Director* director = engine::Director::shared();
                found =
                    director->isTransitionRunning() ? nullptr : dynamic_cast<T*>(director->getRunningScene());
                return found != nullptr;
            },
            maxSeconds);
        return found;
    }
    // Down and up at the centre of `node`.
    void tap(engine::Node* node);

private:
    bool ok_ = false;
    bool drawWhileStepping_ = false;
    double baselineMb_ = 0;
    std::string dataFolder_;
    std::unique_ptr<desktop::DesktopServices> services_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

// The first node of type T under `root` (depth first), or null.
template <class T>
T* findNode(engine::Node* root) {
    if (!root) return nullptr;
    if (auto* found = dynamic_cast<T*>(root)) return found;
    for (engine::Node* child : root->getChildren()) {
        if (T* found = findNode<T>(child)) return found;
    }
    return nullptr;
}

// The running scene, or the scene a running transition brings in.
engine::Scene* currentScene();

}  // namespace bench
