#include "xxx/frame/res/ka_thread.h"

#include "engine/base/log.h"
#include "xxx/frame/res/thread.h"
#include "xxx/frame/scene/game_model.h"

namespace xxx {

int KaThread::m_total = 0;

KaThread::KaThread(engine::Node* target, engine::SelCallFuncND work, void* data, engine::Node* endTarget,
                   engine::SelCallFuncND end)
    : Object(getName(), data), target(target), work(work), endTarget(endTarget), end(end) {
    if (target) target->retain();
    if (endTarget) endTarget->retain();
}

KaThread::~KaThread() {
    if (target) target->release();
    if (endTarget) endTarget->release();
}

std::string KaThread::getName() {
    return "_kathread_" + std::to_string(m_total++) + "_";
}

void KaThread::start() {
    GameModel::getInstance()->addObject(this);
}

void KaThread::onRegister() {
    if (working_) return;
    scheduleUpdate();
    // Held by the worker until the end step: the thread writes `done` into this object.
    retain();
    working_ = true;
    int error = Thread::create(&KaThread::run, this);
    if (error != 0) {
        engine::log("KaThread: cannot start a thread for \"%s\" (error %d)", Object::getName().c_str(),
                    error);
        done.store(true, std::memory_order_release);
    }
}

void KaThread::onRemove() {}

void* KaThread::run(void* node) {
    auto* self = static_cast<KaThread*>(node);
    if (self->target && self->work) (self->target->*(self->work))(self->target, self->getData());
    self->done.store(true, std::memory_order_release);
    return nullptr;
}

void KaThread::update(float) {
    if (!done.load(std::memory_order_acquire)) return;
    done.store(false, std::memory_order_relaxed);
    finish();
}

void KaThread::finish() {
    if (!orphaned_ && endTarget && end) (endTarget->*end)(endTarget, getData());
    unscheduleUpdate();
    working_ = false;
    // The registry's reference and the worker's: this node may be gone after the second release
    // (the scheduler holds it until this call-back returns).
    if (!orphaned_) removeSelf();
    release();
}

void KaThread::cleanup() {
    Object::cleanup();
    if (!working_) return;
    orphaned_ = true;
    scheduleUpdate();
}

}  // namespace xxx
