#pragma once
#include <map>
#include <cstddef>
#include <vector>

#include "engine/action/action.h"

namespace engine {

class Node;

// Steps the running actions of every node once a frame (from a scheduler hook). It retains each
// action until it is done or removed, and each target while it has actions.
class ActionManager {
public:
    static ActionManager* shared();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, Node* target) const;
    size_t numberOfRunningActionsInTarget(Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Entry {
        std::vector<Action*> actions;
        bool paused = false;
    };
    void detach(Entry& entry, size_t index);
    void dropEmpty();

    std::map<Node*, Entry> entries_;
    std::vector<Node*> order_;
};

}  // namespace engine
