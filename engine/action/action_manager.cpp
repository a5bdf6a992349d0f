/*
 * Keeps the running actions of each target and steps them on update, targets in the order they
 * were added. entries_ holds the actions and the pause state, order_ the sequence; a target enters
 * and leaves both together. An action may add, remove or pause actions while it is stepped, so
 * update works on copies, and references are given back through the autorelease pool.
 */
#include "engine/action/action_manager.h"

#include <algorithm>

#include "engine/node/node.h"

namespace engine {

// Never destroyed: the actions of the scene still running when the process ends stay reachable
// (and the manager usable) until the very end, like the scene that holds their targets.
ActionManager* ActionManager::shared() {
    static ActionManager* manager = new ActionManager();
    return manager;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    auto it = entries_.find(target);
    if (it == entries_.end()) {
        // The manager holds a reference to the target until dropEmpty gives it back.
        target->retain();
        order_.push_back(target);
        it = entries_.emplace(target, Entry{}).first;
        // `paused` counts only for a new entry; a target that already has actions keeps its state.
        it->second.paused = paused;
    }
    action->retain();
    it->second.actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::detach(Entry& entry, size_t index) {
    // Doesn't call stop() and leaves an emptied entry in place; callers finish with dropEmpty.
    Action* action = entry.actions[index];
    entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
    // Through the pool: the action may be the one being stepped right now.
    action->autorelease();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& item : entries_) {
        auto& actions = item.second.actions;
        auto found = std::find(actions.begin(), actions.end(), action);
        if (found != actions.end()) {
            detach(item.second, static_cast<size_t>(found - actions.begin()));
            break;
        }
    }
    dropEmpty();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    auto& actions = it->second.actions;
    // Only the first match, in the order of adding, is removed.
    for (size_t i = 0; i < actions.size(); ++i) {
        if (actions[i]->getTag() == tag) {
            detach(it->second, i);
            break;
        }
    }
    dropEmpty();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    while (!it->second.actions.empty()) detach(it->second, it->second.actions.size() - 1);
    dropEmpty();
}

void ActionManager::removeAllActions() {
    // No entry is erased while the map is walked, and detaching from the back moves no other
    // action.
    for (auto& item : entries_)
        while (!item.second.actions.empty()) detach(item.second, item.second.actions.size() - 1);
    dropEmpty();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    auto it = entries_.find(target);
    if (it == entries_.end()) return nullptr;
    for (Action* action : it->second.actions)
        if (action->getTag() == tag) return action;
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    auto it = entries_.find(target);
    return it == entries_.end() ? 0 : it->second.actions.size();
}

void ActionManager::pauseTarget(Node* target) {
    // A target without actions has no entry, so a pause isn't remembered for it.
    auto it = entries_.find(target);
    if (it != entries_.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = entries_.find(target);
    if (it != entries_.end()) it->second.paused = false;
}

void ActionManager::update(float dt) {
    std::vector<Node*> targets = order_;
    for (Node* target : targets) {
        auto it = entries_.find(target);
        if (it == entries_.end() || it->second.paused) continue;
        // A copy: actions added to this target during its steps wait for the next update.
        std::vector<Action*> actions = it->second.actions;
        for (Action* action : actions) {
            // The previous step may have dropped the entry or paused the target, so it is looked
            // up again.
            it = entries_.find(target);
            if (it == entries_.end() || it->second.paused) break;
            auto& live = it->second.actions;
            // The copy holds bare pointers; an action is touched only if it is still in the live
            // list.
            if (std::find(live.begin(), live.end(), action) == live.end()) continue;
            // Held across stop() and the removal, even if step() removed the action itself.
            action->retain();
            action->step(dt);
            if (action->isDone()) {
                action->stop();
                removeAction(action);
            }
            action->release();
        }
    }
    dropEmpty();
}

void ActionManager::dropEmpty() {
    for (auto it = order_.begin(); it != order_.end();) {
        auto entry = entries_.find(*it);
        if (entry != entries_.end() && entry->second.actions.empty()) {
            Node* target = *it;
            // Both containers lose the target together; its reference goes through the pool
            // because update may be in the middle of stepping it.
            entries_.erase(entry);
            it = order_.erase(it);
            target->autorelease();
        } else {
            ++it;
        }
    }
}

}  // namespace engine
