#include "xxx/frame/res/ka_thread.h"

#include "xxx/frame/scene/game_model.h"

namespace xxx {

int KaThread::m_total = 0;

KaThread::KaThread(engine::Node* target, engine::SelCallFuncND work, void* data, engine::Node* endTarget,
                   engine::SelCallFuncND end)
    : Object(getName(), data), target(target), work(work), endTarget(endTarget), end(end) {
    if (target) target->retain();
    if (endTarget) endTarget->retain();
}

KaThread::KaThread(engine::Node* target, SelUntilND condition, void* data, engine::Node* endTarget,
                   engine::SelCallFuncND end)
    : Object(getName(), data), target(target), condition(condition), endTarget(endTarget), end(end) {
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
    // Held by the work until the end step: a worker thread writes `done` into this object.
    retain();
    working_ = true;
    launch();
}

void KaThread::onRemove() {}

bool KaThread::workOnce() {
    if (!target) return true;
    if (condition) return (target->*condition)(target, getData());
    if (work) (target->*work)(target, getData());
    return true;
}

void KaThread::update(float) {
    if (advance()) finish();
}

void KaThread::finish() {
    if (!orphaned_ && endTarget && end) (endTarget->*end)(endTarget, getData());
    unscheduleUpdate();
    working_ = false;
    // The registry's reference and the work's: this node may be gone after the second release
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
