#include "engine/platform/freed_memory.h"

namespace engine {

// This C library gives freed memory back by itself, or offers no way to ask.
void releaseFreedMemory() {}

}  // namespace engine
