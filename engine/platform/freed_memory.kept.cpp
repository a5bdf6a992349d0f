#include "engine/platform/freed_memory.h"

namespace engine {

// This C library offers no such setting; its own policy stands.
void handLargeFreedBlocksBack() {}

}  // namespace engine
