#pragma once
#include <cstddef>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

// Holds the references handed over by autorelease() and drops them when drained (after every
// frame). Rendering thread only.
class AutoreleasePool {
public:
    static AutoreleasePool* shared();

    void add(Ref* object);
    // Releases everything added so far, including what releases during the drain add.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
