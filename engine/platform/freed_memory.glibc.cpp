#include "engine/platform/freed_memory.h"

#include <malloc.h>

namespace engine {
namespace {

// Blocks from this size up get pages of their own, returned when freed. A fixed threshold also
// stops glibc from raising it after each such free.
constexpr int kOwnPagesFrom = 128 * 1024;

}  // namespace

void handLargeFreedBlocksBack() {
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
}

}  // namespace engine
