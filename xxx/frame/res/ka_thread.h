#pragma once
#include <atomic>
#include <chrono>
#include <string>

#include "engine/base/ref.h"
#include "xxx/frame/scene/object.h"

namespace xxx {

// Runs one member function as background work and, on the first frame after it has returned, a
// second one on the rendering thread; then leaves the registry. Both get the object's data as
// second argument. The work target, the end target and the node itself are retained from
// construction until the end step has run, so nothing the work uses can go away under it.
//
// The work runs on a thread of its own, or in a step on the main loop in builds without threads
// (ka_thread.*.cpp, chosen by GAME_THREADS). A wait is work given as a condition: it is asked until
// it holds, on the thread with a short pause in between, or once a frame on the main loop.
class KaThread : public Object {
public:
    using SelUntilND = bool (engine::Ref::*)(engine::Node*, void*);
    template <class T>
    static SelUntilND until(bool (T::*condition)(engine::Node*, void*)) {
        return static_cast<SelUntilND>(condition);
    }
    // Pause between two questions of a wait on a thread.
    static constexpr std::chrono::milliseconds kWaitPoll{5};

    KaThread(engine::Node* target, engine::SelCallFuncND work, void* data, engine::Node* endTarget,
             engine::SelCallFuncND end);
    KaThread(engine::Node* target, SelUntilND condition, void* data, engine::Node* endTarget,
             engine::SelCallFuncND end);
    ~KaThread() override;

    // Registers with the registry, which starts the work (onRegister).
    void start();
    void onRegister() override;
    void onRemove() override;
    void update(float dt) override;
    // Cut off from the registry while working (its name was taken over): it keeps polling, but the
    // end step is skipped.
    void cleanup() override;

    // Body of the worker thread (builds with threads); `node` is the KaThread.
    static void* run(void* node);
    // "_kathread_" + counter + "_"; the counter advances on every call. It hides the object's own
    // name: ask a KaThread for its name with Object::getName().
    static std::string getName();

    static int m_total;

private:
    // Starts the work: a thread, or nothing until the next frame's step.
    void launch();
    // Every frame on the rendering thread: true once the work is over and the end step is due.
    bool advance();
    // One call of the work, or one question of the wait; true when the work is over.
    bool workOnce();
    void finish();

    std::atomic<bool> done{false};
    engine::Node* target;
    engine::SelCallFuncND work = nullptr;
    SelUntilND condition = nullptr;
    engine::Node* endTarget;
    engine::SelCallFuncND end;
    bool working_ = false;
    bool orphaned_ = false;
};

}  // namespace xxx
