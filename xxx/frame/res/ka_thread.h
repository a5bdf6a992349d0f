#pragma once
#include <atomic>
#include <string>

#include "engine/base/ref.h"
#include "xxx/frame/scene/object.h"

namespace xxx {

// Runs one member function on a new thread and, on the first frame after it has returned, a second
// one on the rendering thread; then leaves the registry. Both get the object's data as second
// argument. The work target, the end target and the node itself are retained from construction
// until the end step has run, so nothing the worker uses can go away under it.
class KaThread : public Object {
public:
    KaThread(engine::Node* target, engine::SelCallFuncND work, void* data, engine::Node* endTarget,
             engine::SelCallFuncND end);
    ~KaThread() override;

    // Registers with the registry, which starts the worker (onRegister).
    void start();
    void onRegister() override;
    void onRemove() override;
    void update(float dt) override;
    // Cut off from the registry while working (its name was taken over): it keeps polling, but the
    // end step is skipped.
    void cleanup() override;

    static void* run(void* node);
    // "_kathread_" + counter + "_"; the counter advances on every call. It hides the object's own
    // name: ask a KaThread for its name with Object::getName().
    static std::string getName();

    static int m_total;

private:
    void finish();

    std::atomic<bool> done{false};
    engine::Node* target;
    engine::SelCallFuncND work;
    engine::Node* endTarget;
    engine::SelCallFuncND end;
    bool working_ = false;
    bool orphaned_ = false;
};

}  // namespace xxx
