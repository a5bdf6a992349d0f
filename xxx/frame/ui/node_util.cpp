/*
 * Reaches the engine node by a cross-cast, since NodeUtil itself has no node base; an object that
 * is not a node gives null and is left alone.
 */
#include "xxx/frame/ui/node_util.h"

#include "engine/node/node.h"

namespace xxx {

void NodeUtil::removeSelf(bool cleanup) {
    auto* node = dynamic_cast<engine::Node*>(this);
    if (node && node->getParent()) node->getParent()->removeChild(node, cleanup);
}

}  // namespace xxx
