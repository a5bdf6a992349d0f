#pragma once
#include <functional>

namespace engine {
class Node;
}

namespace desktop {

// A tree of nodes the host draws seldom (a sign, a question): built the first time it is wanted and
// released when it is hidden, so it holds no memory while the game plays.
class OnDemandNode {
public:
    // Returns a new node the caller owns (one reference).
    using Build = std::function<engine::Node*()>;

    explicit OnDemandNode(Build build) : build_(std::move(build)) {}
    ~OnDemandNode() { drop(); }
    OnDemandNode(const OnDemandNode&) = delete;
    OnDemandNode& operator=(const OnDemandNode&) = delete;

    // The tree, built now if it is not.
    engine::Node* get();
    bool built() const { return node_ != nullptr; }
    void drop();

private:
    Build build_;
    engine::Node* node_ = nullptr;
};

}  // namespace desktop
