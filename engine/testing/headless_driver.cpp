/*
 * Runs the engine's main loop from test code and feeds it touches and keys. Construction and
 * destruction both put the shared director and dispatchers into the same starting state; since
 * that state is shared, drivers must follow one another, not overlap. Input is dispatched at once,
 * while frames pass only in step, on which the waiting methods are built. Captured log lines are
 * guarded by logMutex_, as worker threads may log too.
 */
#include "engine/testing/headless_driver.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/transition.h"
#include "engine/input/keypad_dispatcher.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/node/node.h"
#include "engine/platform/platform.h"
#include "engine/render/sdl_renderer.h"

namespace engine {
namespace {

// The temporary folders this process made, removed with what is in them when it ends: later
// drivers of the same process keep writing into the first one.
class MadeFolders {
public:
    ~MadeFolders() {
        // With an error_code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        for (const std::string& path : paths_) std::filesystem::remove_all(path, ignored);
    }
    void add(const std::string& path) { paths_.push_back(path); }

private:
    std::vector<std::string> paths_;
};

void useTemporaryWritableFolder() {
    if (Platform::isWritablePathSet()) return;
    static MadeFolders made;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/engine-headless-XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated buffer.
    // If it fails, no writable path is set here.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return;
    made.add(buffer.data());
    Platform::setWritablePath(buffer.data());
}

void startAfresh() {
    Director* director = Director::shared();
    director->reset();
    director->setFrameSize(0, 0);
    director->setDesignResolutionSize(800, 480);
    director->setContentScaleFactor(1.0f);
    TouchDispatcher::shared()->forgetTouches();
    TouchDispatcher::shared()->removeAllDelegates();
    TouchDispatcher::shared()->setDispatchEvents(true);
    KeypadDispatcher::shared()->removeAllDelegates();
    Director::shared()->reset();
}

}  // namespace

HeadlessDriver::HeadlessDriver(float dt) : dt_(dt) {
    useTemporaryWritableFolder();
    startAfresh();
    // Added after startAfresh, so the lines of the reset itself are not captured.
    logListener_ = addLogListener([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(logMutex_);
        log_.push_back(line);
    });
}

HeadlessDriver::~HeadlessDriver() {
    // Removed first, because the listener uses this driver and startAfresh may still log.
    removeLogListener(logListener_);
    startAfresh();
    // Closed only while it is still the active renderer, as another surface may have taken its
    // place since.
    if (surface_ && SdlRenderer::active() == surface_) surface_->close();
}

void HeadlessDriver::step(int frames) {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < frames; ++i) {
        // The deadline is set before the frame, so its own work counts: with a minimum of 0.010 s
        // and 4 ms of work, the sleep lasts about 6 ms. A slower frame does not sleep.
        auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(minimumFrameSeconds_));
        Director::shared()->mainLoop(dt_);
        if (minimumFrameSeconds_ > 0) std::this_thread::sleep_until(due);
    }
}

void HeadlessDriver::stepSeconds(float seconds) {
    // Rounded to whole frames: at 1/60 s, 0.5 s is 30 frames, 0.02 s (1.2 frames) is 1, and less
    // than half a frame steps nothing.
    step(static_cast<int>(std::lround(seconds / dt_)));
}

// The condition is tested before each frame and once after the last, so one that holds already
// steps nothing, and maxFrames 0 still tests it once.
bool HeadlessDriver::stepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        step();
    }
    return condition();
}

void HeadlessDriver::setSurfaceSize(float width, float height) {
    Director::shared()->setFrameSize(width, height);
}

bool HeadlessDriver::openSurface(int width, int height) {
    if (surface_ && SdlRenderer::active() == surface_) surface_->close();
    surface_ = SdlRenderer::open(width, height, false);
    if (!surface_) return false;
    setSurfaceSize(static_cast<float>(width), static_cast<float>(height));
    return true;
}

bool HeadlessDriver::saveScreenshot(const std::string& path) {
    SdlRenderer* renderer = SdlRenderer::active();
    return renderer && renderer->saveScreenshot(path);
}

void HeadlessDriver::sendTouch(float x, float y, int id, TouchPhase phase) {
    // Kept as a design point, because touchCancel(id) sends it through this conversion again.
    lastPoints_[id] = Point(x, y);
    Point inView = Director::shared()->convertToUI(Point(x, y));
    std::vector<TouchPoint> touches{TouchPoint{id, inView.x, inView.y}};
    TouchDispatcher::shared()->dispatch(phase, touches);
}

void HeadlessDriver::touchDown(float x, float y, int id) {
    sendTouch(x, y, id, TouchPhase::Began);
}
void HeadlessDriver::touchMove(float x, float y, int id) {
    sendTouch(x, y, id, TouchPhase::Moved);
}
void HeadlessDriver::touchUp(float x, float y, int id) {
    sendTouch(x, y, id, TouchPhase::Ended);
}
void HeadlessDriver::touchCancel(float x, float y, int id) {
    sendTouch(x, y, id, TouchPhase::Cancelled);
}

void HeadlessDriver::touchCancel(int id) {
    Point last = lastPoints_[id];
    touchCancel(last.x, last.y, id);
}

// No frame passes between the two, so per-frame code does not see the touch held down.
void HeadlessDriver::tap(float x, float y, int id) {
    touchDown(x, y, id);
    touchUp(x, y, id);
}

void HeadlessDriver::back() {
    KeypadDispatcher::shared()->dispatchBack();
}
void HeadlessDriver::menu() {
    KeypadDispatcher::shared()->dispatchMenu();
}

// Tags {3, 7} give the child tagged 7 of the scene's child tagged 3.
Node* HeadlessDriver::findNode(const std::vector<int>& tags) const {
    Node* node = Director::shared()->getRunningScene();
    // During a transition the running scene is the transition itself, so the search starts at its
    // incoming scene.
    if (auto* transition = dynamic_cast<TransitionScene*>(node)) node = transition->getInScene();
    for (int tag : tags) {
        if (!node) return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

bool HeadlessDriver::waitForNode(const std::vector<int>& tags, int maxFrames) {
    return stepUntil([&] { return findNode(tags) != nullptr; }, maxFrames);
}

std::vector<std::string> HeadlessDriver::logLines() const {
    std::lock_guard<std::mutex> lock(logMutex_);
    return log_;
}

bool HeadlessDriver::logContains(const std::string& text) const {
    std::lock_guard<std::mutex> lock(logMutex_);
    for (const std::string& line : log_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// A matching line captured earlier counts at once, without a step; call clearLog first to wait for
// a new one.
bool HeadlessDriver::waitForLog(const std::string& text, int maxFrames) {
    return stepUntil([&] { return logContains(text); }, maxFrames);
}

void HeadlessDriver::clearLog() {
    std::lock_guard<std::mutex> lock(logMutex_);
    log_.clear();
}

}  // namespace engine
