#pragma once

namespace xxx {

// Mix-in of framework nodes: lets a node take itself off its parent.
class NodeUtil {
public:
    virtual ~NodeUtil() = default;
    // Engine child removal (with `cleanup`: its actions and timers stop); a node without a
    // parent is left alone.
    void removeSelf(bool cleanup);
};

}  // namespace xxx
