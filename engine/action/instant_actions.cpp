/*
 * Actions whose whole effect happens in update, which ignores progress and acts on every call.
 * Running once therefore depends on the caller; Sequence and Spawn skip an action that has reached
 * its end. The callback actions retain the object they call, which is separate from target_, the
 * node running the action.
 */
#include "engine/action/actions.h"
#include "engine/node/node.h"

namespace engine {

CallFunc::CallFunc(Ref* target, SelCallFunc selector) : selectorTarget_(target), selector_(selector) {
    if (selectorTarget_) selectorTarget_->retain();
}
CallFunc::~CallFunc() {
    if (selectorTarget_) selectorTarget_->release();
}
void CallFunc::update(float) {
    if (selectorTarget_ && selector_) (selectorTarget_->*selector_)();
}

CallFuncN::CallFuncN(Ref* target, SelCallFuncN selector) : selectorTarget_(target), selector_(selector) {
    if (selectorTarget_) selectorTarget_->retain();
}
CallFuncN::~CallFuncN() {
    if (selectorTarget_) selectorTarget_->release();
}
void CallFuncN::update(float) {
    if (selectorTarget_ && selector_) (selectorTarget_->*selector_)(target_);
}

// The data pointer is passed through as is and never freed here, so it must stay valid until the
// call.
CallFuncND::CallFuncND(Ref* target, SelCallFuncND selector, void* data)
    : selectorTarget_(target), selector_(selector), data_(data) {
    if (selectorTarget_) selectorTarget_->retain();
}
CallFuncND::~CallFuncND() {
    if (selectorTarget_) selectorTarget_->release();
}
void CallFuncND::update(float) {
    if (selectorTarget_ && selector_) (selectorTarget_->*selector_)(target_, data_);
}

void CallLambda::update(float) {
    if (function_) function_();
}

void RemoveSelf::update(float) {
    if (target_) target_->removeFromParent(true);
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

}  // namespace engine
