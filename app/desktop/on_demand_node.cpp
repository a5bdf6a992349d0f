/*
 * get keeps the tree it built; after drop, the next get builds anew.
 */
#include "app/desktop/on_demand_node.h"

#include "engine/node/node.h"

namespace desktop {

engine::Node* OnDemandNode::get() {
    if (!node_) node_ = build_();
    return node_;
}

void OnDemandNode::drop() {
    if (node_) node_->release();
    node_ = nullptr;
}

}  // namespace desktop
