/*
 * Returns free heap memory to the system through glibc's malloc_trim, without padding.
 */
#include <malloc.h>

#include "engine/platform/freed_memory.h"

namespace engine {

void releaseFreedMemory() {
    malloc_trim(0);
}

}  // namespace engine
