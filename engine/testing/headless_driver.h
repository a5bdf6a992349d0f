#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/input/touch_dispatcher.h"
#include "engine/math/geometry.h"

namespace engine {

class Node;
class SdlRenderer;

// Drives the engine without a window: frames advance by a fixed step of stepped (not real) time.
// Touches and keys go in through the real dispatchers; log lines are captured while it lives.
// Making one starts the engine afresh: no scene, timers, actions, delegates or touches; no surface
// (view points map 1:1), the 800 × 480 design size, content scale 1. Unless a test chose a writable
// folder, the process writes into a temporary folder of its own, removed when the process ends.
class HeadlessDriver {
public:
    explicit HeadlessDriver(float dt = 1.0f / 60);
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    float dt() const { return dt_; }
    // Each frame then takes at least `seconds` on the real clock. The game's worker threads (picture
    // loading, the music's streaming) run on the real clock; a run stepping far faster than real
    // time outruns them (a preload not done when its screen is due, music that runs dry). 0: no
    // pace.
    void setMinimumFrameSeconds(double seconds) { minimumFrameSeconds_ = seconds; }
    void step(int frames = 1);
    void stepSeconds(float seconds);
    // Steps until `condition` holds, at most `maxFrames` frames; returns whether it held.
    bool stepUntil(const std::function<bool()>& condition, int maxFrames);
    bool waitUntil(const std::function<bool()>& condition, int maxFrames = 600) {
        return stepUntil(condition, maxFrames);
    }

    // The surface size in pixels (the director's frame size); touches are converted through it.
    // Nothing is drawn without a renderer (logic-only tests).
    void setSurfaceSize(float width, float height);
    // Opens a hidden SDL surface of that size (SDL's offscreen video driver in tests) that every
    // frame is drawn into, and sets the frame size; closed with the driver. False if it fails.
    bool openSurface(int width, int height);
    bool saveScreenshot(const std::string& path);

    // Touches at design points (origin bottom left), through the touch dispatcher. They take
    // effect at once; the frame is not stepped.
    void touchDown(float x, float y, int id = 0);
    void touchMove(float x, float y, int id = 0);
    void touchUp(float x, float y, int id = 0);
    void touchCancel(float x, float y, int id = 0);
    // Cancels touch `id` where it last was.
    void touchCancel(int id = 0);
    // Down and up at one point.
    void tap(float x, float y, int id = 0);
    // The device keys, through the keypad dispatcher.
    void back();
    void menu();

    // The node reached from the running scene (the incoming one during a transition) by child
    // tags; the scene itself for an empty path; null when a tag is missing.
    Node* findNode(const std::vector<int>& tags) const;
    bool waitForNode(const std::vector<int>& tags, int maxFrames = 600);

    std::vector<std::string> logLines() const;
    bool logContains(const std::string& text) const;
    bool waitForLog(const std::string& text, int maxFrames = 600);
    void clearLog();

private:
    void sendTouch(float x, float y, int id, TouchPhase phase);

    float dt_;
    double minimumFrameSeconds_ = 0;
    SdlRenderer* surface_ = nullptr;
    std::map<int, Point> lastPoints_;
    int logListener_ = 0;
    mutable std::mutex logMutex_;
    std::vector<std::string> log_;
};

}  // namespace engine
