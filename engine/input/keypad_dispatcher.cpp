/*
 * Keeps a list of key delegates and calls them when Back or Menu is pressed. Both keys go through
 * one private dispatch, which walks a copy of the list. The copy shares its entries with the list,
 * so a delegate dropped by an earlier callback is seen as removed and skipped.
 */
#include "engine/input/keypad_dispatcher.h"

#include <algorithm>

#include "engine/base/ref.h"
#include "engine/core/director.h"

namespace engine {

void KeypadDelegate::keyBackClicked() {}
void KeypadDelegate::keyMenuClicked() {}

KeypadDispatcher* KeypadDispatcher::shared() {
    static KeypadDispatcher dispatcher;
    return &dispatcher;
}

bool KeypadDispatcher::isRegistered(KeypadDelegate* delegate) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->delegate == delegate && !e->removed; });
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate || isRegistered(delegate)) return;
    auto entry = std::make_shared<Entry>();
    entry->delegate = delegate;
    // Null when the delegate is not an engine object. Such a delegate is held by bare pointer
    // only, so its owner must remove it before destroying it.
    entry->ref = dynamic_cast<Ref*>(delegate);
    if (entry->ref) entry->ref->retain();
    entries_.push_back(std::move(entry));
}

void KeypadDispatcher::drop(Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    if (entry.ref) entry.ref->autorelease();
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if ((*it)->delegate == delegate && !(*it)->removed) {
            // Dropped before the erase, which may destroy the entry. The erase invalidates the
            // iterator, hence the immediate return.
            drop(**it);
            entries_.erase(it);
            return;
        }
    }
}

void KeypadDispatcher::removeAllDelegates() {
    for (auto& entry : entries_) drop(*entry);
    entries_.clear();
}

void KeypadDispatcher::dispatch(bool back) {
    if (Director::shared()->isTransitionRunning()) return;
    std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (auto& entry : snapshot) {
        if (entry->removed) continue;
        Ref* ref = entry->ref;
        // The callback may remove its own delegate, so this reference keeps the object alive until
        // the call returns.
        if (ref) ref->retain();
        if (back) {
            entry->delegate->keyBackClicked();
        } else {
            entry->delegate->keyMenuClicked();
        }
        if (ref) ref->release();
    }
}

void KeypadDispatcher::dispatchBack() {
    dispatch(true);
}
void KeypadDispatcher::dispatchMenu() {
    dispatch(false);
}

}  // namespace engine
