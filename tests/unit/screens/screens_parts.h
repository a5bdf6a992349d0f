#pragma once
#include <vector>

#include "engine/node/node.h"

// Finding the parts of a screen by type among a node's children.
namespace screens_test {

template <class T>
T* childOfType(engine::Node* parent) {
    if (!parent) return nullptr;
    for (engine::Node* child : parent->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> childrenOfType(engine::Node* parent) {
    std::vector<T*> found;
    if (!parent) return found;
    for (engine::Node* child : parent->getChildren()) {
        if (auto* match = dynamic_cast<T*>(child)) found.push_back(match);
    }
    return found;
}

}  // namespace screens_test
